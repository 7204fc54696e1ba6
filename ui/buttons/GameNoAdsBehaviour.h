#pragma once

#include "ui/buttons/NoAdsButtonBehaviour.h"

namespace Game::Scripts::Views::Elements {

/// The game's remove-ads button: it takes the ad-free pack 0.3 seconds of real time after the tap, so the tap's
/// sound and press animation play out first.
class GameNoAdsBehaviour final : public Qelvane::Views::Behaviours::NoAdsButtonBehaviour {
 public:
  /// Seconds of real time from the tap to the taking.
  static constexpr float kTakeDelaySeconds = 0.3f;

  /// Takes the pack after the delay; skipped when the button is gone by then.
  void CustomClickHandler();

 protected:
  void OnCreate() override;
};

}  // namespace Game::Scripts::Views::Elements
