#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Game::Scripts::Behaviours {
class PulseAnimationBehaviour;
}

namespace Game::Scripts::Views::Elements {

class NotificationElement;

/// Lets the shown badges pulse one at a time, in the order they appeared: each pulses StepCount times, then
/// after SwitchAnimationDelay seconds of real time the next one takes the turn.
class NotificationElementsAnimationController : public engine::Component {
 public:
  /// The badges taking turns; set before the component is created.
  std::vector<engine::Ref<NotificationElement>> NotificationElements;
  /// Seconds of real time between two turns.
  float SwitchAnimationDelay = 0.0f;
  /// Full pulses per turn.
  int StepCount = 1;

  /// The shown badges, in the order they appeared.
  const std::vector<engine::Ref<NotificationElement>>& ActiveElements() const { return activeElements_; }
  /// The index in ActiveElements of the badge whose turn it is; -1 while none is shown.
  int Turn() const { return turn_; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnElementActivated(NotificationElement* badge, bool shown);
  void OnAnimationStepCompleted(Behaviours::PulseAnimationBehaviour* pulse);
  void AdvanceTurn();
  /// The key under which the controller holds the pulses of the badges that wait for their turn.
  const std::string& LockKey();

  std::vector<engine::Ref<NotificationElement>> activeElements_;
  std::string lockKey_;
  int turn_ = -1;
  int steps_ = 0;
};

}  // namespace Game::Scripts::Views::Elements
