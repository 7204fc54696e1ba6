#pragma once

#include "engine/core/Ref.h"
#include "services/ads/RewardedVideoButtonBehaviour.h"

namespace Game::Scripts::Views::Elements {

class ButtonElement;

/// The game's rewarded-video button: the game button is enabled together with it, and a tap asks for the video
/// 0.3 s later (the button is disabled from the tap on).
class GameRewardedButtonElement : public Qelvane::Views::Behaviours::RewardedVideoButtonBehaviour {
 public:
  /// Seconds of real time between the tap and the video request.
  static constexpr float kClickDelay = 0.3f;

  /// The game button that mirrors this button's state.
  engine::Ref<ButtonElement> Button;

  /// The click action: the default one 0.3 s later; returns false.
  bool CustomClickHandler();
  /// Editing aid: takes this object's game button when none is assigned.
  void Validate();

 protected:
  void OnCreate() override;
  void InternalEnable(bool isActive) override;
};

}  // namespace Game::Scripts::Views::Elements
