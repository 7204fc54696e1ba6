#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine::ui {
class RectTransform;
}

namespace app {

/// Presses the interface's buttons as a finger would, through the event system at the middle of each button's
/// on-screen rectangle: a reward popup's claim button; a lootbox's open button and then its claim button, or its
/// close button when the box needs a video; the free upgrade's close button; on the main menu the upgrades button
/// while an upgrade is affordable (or a guided step points at it), else play; on the upgrade screen the cheapest
/// affordable row's buy button, else Home; on the result panel Continue when it is offered, else Home. It waits a moment after a screen becomes active (as a player looks before tapping) and
/// never takes an offer that needs a video or a purchase: those buttons are not pressed at all.
class ScriptedPlayer final : public engine::Component {
 public:
  /// Real seconds a screen is active before its button is pressed.
  static constexpr double kLookSeconds = 0.5;
  /// Real seconds before a screen still active after a press is pressed again.
  static constexpr double kRetrySeconds = 2.0;

  /// Buttons pressed so far.
  int Presses() const { return presses_; }

 protected:
  void OnUpdate() override;

 private:
  /// The rectangle to press on the active panel now, or null.
  engine::ui::RectTransform* ButtonToPress() const;

  int presses_ = 0;
  double activeSince_ = -1.0;
  const void* activePanel_ = nullptr;  // the screen looked at: an answered popup, else the active panel
  bool releasePending_ = false;
  engine::ui::Vector2 pressedAt_{};
};

}  // namespace app
