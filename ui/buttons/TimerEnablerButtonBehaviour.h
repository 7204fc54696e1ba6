#pragma once

#include <string>

#include "engine/base/DateTime.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

namespace Game::Scripts::Views::Elements {

class ButtonElement;

/// Locks its button for a remotely configured number of hours from every enable, counting down in its text;
/// once the time is up it disables itself, which releases the button. Every enable starts a new countdown.
class TimerEnablerButtonBehaviour : public engine::Component {
 public:
  /// The longest countdown a remote duration may ask for, either way, hours (ten years).
  static constexpr float kMaxTimerHours = 87600.0f;

  /// The player's date stat that holds the countdown's end.
  std::string TimerEndDateKey;
  /// The remote setting with the countdown's length in hours.
  std::string TimerDurationKey;
  /// The locked button.
  engine::Ref<ButtonElement> Button;
  /// Shows the remaining time while counting.
  engine::Ref<engine::ui::Text> RemainingTimeText;
  /// The key the gate locks the button under; the gate makes one when empty.
  std::string LockKeyName;

  /// The countdown's end (UTC), from the date stat; the calendar's first moment when the stat is missing.
  engine::DateTime EndDate() const;
  /// The countdown's length in hours; 0 when the remote setting is absent.
  float TimerDuration() const;
  /// TimerDuration held within ±kMaxTimerHours (logged when it was not), so the end date is always a date.
  float ClampedTimerDuration() const;
  /// The key the button is locked under: LockKeyName, or one made once from this component.
  const std::string& LockKey();

 protected:
  void OnEnable() override;
  void OnUpdate() override;
  void OnDisable() override;

 private:
  void ShowText(bool shown);
};

}  // namespace Game::Scripts::Views::Elements
