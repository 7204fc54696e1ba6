#pragma once

#include "engine/base/Event.h"
#include "engine/core/Ref.h"
#include "ui/buttons/GameRewardedButtonElement.h"

namespace engine::ui {
class Image;
}

namespace Game::Scripts::Views::Elements {

/// A game rewarded button whose fill image shows the countdown's remaining share, and which reports the end of
/// its countdown and every change of its enabled state to whoever listens.
class RewardedButtonWithFillElement : public GameRewardedButtonElement {
 public:
  /// Raised when a countdown of any such button has run out.
  static engine::EventView<> CountDownFinished() { return countDownFinished_.View(); }
  /// Raised on every enable-state change of any such button.
  static engine::EventView<RewardedButtonWithFillElement*, bool> Toggled() { return toggled_.View(); }

  /// The filled image, from 1 at the countdown's start to 0 at its end.
  engine::Ref<engine::ui::Image> CountDownFillImage;

  /// Whether this button counts down.
  bool IsCountdownEnabled() const { return CountDownEnabled(); }

 protected:
  void OnEnable() override;
  void OnLateUpdate() override;
  void InternalEnable(bool isActive) override;
  void OnCountDownFinished() override;

 private:
  static inline engine::Event<> countDownFinished_;
  static inline engine::Event<RewardedButtonWithFillElement*, bool> toggled_;
};

}  // namespace Game::Scripts::Views::Elements
