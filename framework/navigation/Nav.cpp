/*
 * Looks up the scene's screen managers through cached references and turns a back-key press into
 * at most one action. A press is offered to the active popup first, then to the active panel, and
 * counts towards quitting only on the main menu. The references and the time of the last counted
 * press live in one shared state.
 */
#include "framework/navigation/Nav.h"

#include "engine/base/DateTime.h"
#include "engine/base/TimeSpan.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "flow/MatchController.h"
#include "framework/navigation/OverlayManager.h"
#include "framework/navigation/PanelManager.h"
#include "framework/navigation/PopupManager.h"
#include "framework/navigation/models/PanelView.h"
#include "framework/navigation/models/PopupView.h"

namespace Qelvane::Plugins::QelNavigation {
namespace {

using Models::NavigationType;
using Models::PanelTransitionType;

// Two back-key presses on the main menu closer together than this quit.
const engine::TimeSpan kQuitPressInterval = engine::TimeSpan::FromMilliseconds(1000);

struct NavState {
  engine::Ref<PanelManager> panel;
  engine::Ref<PopupManager> popup;
  engine::Ref<OverlayManager> overlay;
  // Starting at the minimum date makes the first press far older than the interval, so it cannot
  // quit by itself.
  engine::DateTime lastBackKeyPress = engine::DateTime::MinValue();
  engine::Event<> quitRequested;
};

NavState& State() {
  static NavState state;
  return state;
}

// A failed search is not final: the reference stays empty and the next call searches the scene
// again.
template <class T>
T* Find(engine::Ref<T>& cached) {
  if (T* found = cached.Get()) return found;
  engine::Engine* engine = engine::Engine::TryCurrent();
  if (engine == nullptr) return nullptr;
  cached = engine->GetScene().FindFirstActive<T>();
  return cached.Get();
}

}  // namespace

PanelManager* Nav::Panel() { return Find(State().panel); }

PopupManager* Nav::Popup() { return Find(State().popup); }

OverlayManager* Nav::Overlay() { return Find(State().overlay); }

engine::EventView<> Nav::QuitRequested() { return State().quitRequested.View(); }

void Nav::HandleEscapeButton() {
  if (PopupManager* popups = Popup()) {
    const Models::PopupView* popup = popups->ActivePopupView();
    // A popup without a close button does not swallow the press, which goes on to the panel below
    // it.
    if (popup != nullptr && popup->CloseButton) {
      popups->Close();
      return;
    }
  }
  PanelManager* panels = Panel();
  const Models::PanelView* panel = panels != nullptr ? panels->ActivePanelView() : nullptr;
  if (panel == nullptr) return;
  if (panel->ContentType != kMainMenuPanel) {
    // Leaving the in-match panel would abandon the match under way.
    if (!Game::Scripts::Controllers::MatchController::IsMatchRunning())
      panels->ChangePanel(kMainMenuPanel, NavigationType::Queue, PanelTransitionType::None);
    return;
  }
  NavState& state = State();
  const engine::DateTime now = engine::Time::UtcNow();
  // Presses at 0 ms and 999 ms quit; one at exactly 1000 ms does not and starts a new interval.
  if (now - state.lastBackKeyPress < kQuitPressInterval) {
    state.quitRequested.Raise();
    return;
  }
  state.lastBackKeyPress = now;
}

}  // namespace Qelvane::Plugins::QelNavigation
