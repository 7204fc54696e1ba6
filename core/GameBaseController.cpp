#include "core/GameBaseController.h"

#include <memory>

#include "core/gm/QelGmPlayerStats.h"
#include "core/models/QelPlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/localization/GlobalTextParameters.h"

namespace Qelvane::Controllers {
namespace {

struct RootEvents {
  engine::Event<bool> initialized;
  engine::Event<bool> pauseStateChanged;
  engine::Event<bool> focusStateChanged;
  engine::Event<> applicationQuit;
};

RootEvents& Events() {
  static RootEvents events;
  return events;
}

// The stamp needs the loaded stats; before the gate opens there is no saved state to stamp.
void StampLastActiveAt() {
  if (Plugins::QelGameMaster::QelGmPlayerStats::IsInitialized())
    Models::QelPlayerData::SetLastActiveAt(engine::Time::UtcNow());
}

}  // namespace

engine::EventView<bool> GameBaseController::Initialized() { return Events().initialized.View(); }
engine::EventView<bool> GameBaseController::PauseStateChanged() { return Events().pauseStateChanged.View(); }
engine::EventView<bool> GameBaseController::FocusStateChanged() { return Events().focusStateChanged.View(); }
engine::EventView<> GameBaseController::ApplicationQuit() { return Events().applicationQuit.View(); }

void GameBaseController::RaisePauseStateChanged(bool paused) { Events().pauseStateChanged.Raise(paused); }
void GameBaseController::RaiseFocusStateChanged(bool hasFocus) { Events().focusStateChanged.Raise(hasFocus); }
void GameBaseController::RaiseApplicationQuit() { Events().applicationQuit.Raise(); }

void GameBaseController::SetIsInitialized(bool value) {
  if (isInitialized_ == value) return;
  isInitialized_ = value;
  Events().initialized.Raise(value);
}

void GameBaseController::DoAfterInitialized(std::function<void()> action) {
  if (isInitialized_) {
    action();
    return;
  }
  // The handler removes itself the first time it sees the root initialised.
  auto id = std::make_shared<uint64_t>(0);
  *id = Events()
            .initialized.Subscribe([this, id, action = std::move(action)](bool) {
              if (!isInitialized_) return;
              Events().initialized.Unsubscribe(*id);
              action();
            })
            .Release();
}

engine::GlobalTextParameters* GameBaseController::GlobalTextParameters() const {
  return globalTextParameters_.Get();
}

void GameBaseController::OnCreate() {
  globalTextParameters_ = GetComponent<engine::GlobalTextParameters>();
}

void GameBaseController::OnPause(bool paused) {
  if (paused) StampLastActiveAt();
  RaisePauseStateChanged(paused);
}

void GameBaseController::OnFocus(bool hasFocus) { RaiseFocusStateChanged(hasFocus); }

// Stamped before the event, so the quit save carries the quit time.
void GameBaseController::OnQuit() {
  StampLastActiveAt();
  RaiseApplicationQuit();
}

}  // namespace Qelvane::Controllers
