/*
 * Loads the session stats and then the persisted ones, and holds back queued work until both are
 * in place. The flag is set before the event is raised, so work queued by a listener during the
 * raise runs at once. A missing connection only logs a warning.
 */
#include "core/gm/QelGmPlayerStats.h"

#include <cstdint>
#include <memory>

#include "core/InternetConnectionController.h"
#include "core/models/PlayerData.h"
#include "framework/stats/PlayerStats.h"
#include "framework/stats/TempStats.h"

namespace Qelvane::Plugins::QelGameMaster {
namespace {

struct GateState {
  engine::Event<> updated;
  bool isInitialized = false;
};

GateState& State() {
  static GateState state;
  return state;
}

}  // namespace

void QelGmPlayerStats::Initialize() {
  using Game::Scripts::Models::PlayerData;
  QelStats::TempStats::Initialize(PlayerData::TmpStats());
  if (!Controllers::InternetConnectionController::HasConnection())
    Log.Warning("No internet connection: the player stats are read from the local store.");
  QelStats::PlayerStats::Initialize(PlayerData::Stats());
  State().isInitialized = true;
  State().updated.Raise();
}

bool QelGmPlayerStats::IsInitialized() { return State().isInitialized; }

engine::EventView<> QelGmPlayerStats::Updated() { return State().updated.View(); }

void QelGmPlayerStats::DoAfterInitialized(std::function<void()> action) {
  if (State().isInitialized) {
    action();
    return;
  }
  // The shared cell brings the subscription id into a callback that is built before Subscribe
  // returns it. Unsubscribing first keeps the action from running twice.
  auto id = std::make_shared<uint64_t>(0);
  *id = State()
            .updated
            .Subscribe([id, action = std::move(action)] {
              State().updated.Unsubscribe(*id);
              action();
            })
            .Release();
}

}  // namespace Qelvane::Plugins::QelGameMaster
