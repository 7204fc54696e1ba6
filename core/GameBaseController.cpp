#include "core/GameBaseController.h"

#include <memory>

#include "engine/core/GameObject.h"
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

void GameBaseController::OnPause(bool paused) { RaisePauseStateChanged(paused); }
void GameBaseController::OnFocus(bool hasFocus) { RaiseFocusStateChanged(hasFocus); }
void GameBaseController::OnQuit() { RaiseApplicationQuit(); }

}  // namespace Qelvane::Controllers
