#include "gameplay/race/TurnController.h"

namespace Game::Zintar::Scripts::Controllers {
namespace {

engine::Event<>& EndOfTurnEvent() {
  static engine::Event<> event;
  return event;
}

}  // namespace

engine::EventView<> TurnController::EndOfTurn() { return EndOfTurnEvent().View(); }

void TurnController::Initialize() {}

void TurnController::Dispose() {}

}  // namespace Game::Zintar::Scripts::Controllers
