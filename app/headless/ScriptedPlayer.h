#pragma once

#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine::ui {
class RectTransform;
}
namespace Qelvane::Plugins::QelNavigation::Models {
class PanelView;
class PopupView;
}  // namespace Qelvane::Plugins::QelNavigation::Models

namespace app {

/// Presses the interface's buttons as a finger would, through the event system at the middle of each button's
/// on-screen rectangle: a reward popup's claim button; a lootbox's open button and then its claim button, or its
/// close button when the box needs a video; the free upgrade's close button; on the main menu the upgrades button
/// while an upgrade is affordable (or a guided step points at it), else play; on the upgrade screen the cheapest
/// affordable row's buy button, else Home; on the result panel Continue when it is offered, else Home. It waits a
/// moment after a screen becomes active (as a player looks before tapping) and never takes an offer that needs a
/// video or a purchase: those buttons are not pressed at all. Asked to tour the menu, it first opens the
/// customization screen and goes home, then opens the premium shop and closes it.
class ScriptedPlayer final : public engine::Component {
 public:
  /// Real seconds a screen is active before its button is pressed.
  static constexpr double kLookSeconds = 0.5;
  /// Real seconds before a screen still active after a press is pressed again.
  static constexpr double kRetrySeconds = 2.0;

  /// Buttons pressed so far.
  int Presses() const { return presses_; }
  /// Tours the menu before the next press of play.
  void TourMenu() { tour_ = Tour::Customization; }

 protected:
  void OnUpdate() override;

 private:
  /// The steps of the menu tour.
  enum class Tour { Customization, Home, Shop, CloseShop, Done };

  /// What is on screen in a frame, read once for both the look and the press.
  struct Screen {
    Qelvane::Plugins::QelNavigation::Models::PopupView* answeredPopup = nullptr;
    const void* shop = nullptr;  // the premium shop during a tour
    Qelvane::Plugins::QelNavigation::Models::PanelView* panel = nullptr;  // read only when neither is on screen
    /// The screen looked at: a popup the player answers, else the shop of a tour, else the active panel.
    const void* LookedAt() const;
  };

  /// The rectangle to press on the screen now, or null.
  engine::ui::RectTransform* ButtonToPress(const Screen& screen);
  /// What is on screen now.
  Screen LookAtScreen() const;
  /// Moves the tour on by the screen now active; the rectangle it presses next, or null.
  engine::ui::RectTransform* TourButton();

  int presses_ = 0;
  Tour tour_ = Tour::Done;
  double activeSince_ = -1.0;
  const void* activePanel_ = nullptr;  // the screen looked at: an answered popup, else the active panel
  const std::type_info* inertPanel_ = nullptr;  // the last kind of panel found to offer nothing to press
  mutable const std::type_info* unansweredPopup_ = nullptr;  // the last kind of popup found not to be answered
  bool releasePending_ = false;
  engine::ui::Vector2 pressedAt_{};
};

}  // namespace app
