#pragma once

#include <string>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"

namespace engine::ui {
class Image;
}

namespace Game::Scripts::Views::Elements {

/// The drag-to-shoot hint for new players (level 4 and below): two seconds after the in-match view is switched on,
/// a hand slides up, then sideways while it grows and fades, and starts again half a second later, until the first
/// swipe, the end of the celebration or the closing of the in-match panel. The scene content sets the public fields
/// before the object is first activated.
class DragToShootElement final : public engine::Component {
 public:
  /// The highest player level that still sees the hint.
  static constexpr int kMaxHintLevel = 4;
  /// Seconds of game time from switching on to the first hand animation.
  static constexpr float kStartDelay = 2.0f;
  /// Real seconds between two hand animations.
  static constexpr float kReplayDelay = 0.5f;
  /// Seconds the hand takes to fade.
  static constexpr float kFadeSeconds = 0.5f;
  /// The key of the wait before the first hand animation.
  static constexpr const char* kActivationKey = "OnMatchStartDragToMoveActivationCoroutineKey";
  /// The key of the wait between two hand animations.
  static constexpr const char* kReplayKey = "PlayTutorialHandAnimationDelayKey";

  /// The hand.
  engine::Ref<engine::ui::Image> HandImage;
  /// Upward travel of the hand, in canvas units.
  float VerticalMovement = 200.0f;
  /// Seconds of the upward slide.
  float VerticalMovementDuration = 0.6f;
  /// Ease of the upward slide.
  engine::tween::Ease VerticalEase = engine::tween::Ease::OutQuad;
  /// Sideways travel of the hand, in canvas units.
  float HorizontalMovement = 250.0f;
  /// Seconds of the sideways slide.
  float HorizontalMovementDuration = 0.8f;
  /// Ease of the sideways slide.
  engine::tween::Ease HorizontalEase = engine::tween::Ease::InOutSine;
  /// Uniform scale the hand reaches during the sideways slide.
  float ScaleAmount = 0.8f;

  /// Lets the hint play again.
  void Enable() { enabled_ = true; }
  /// Stops and hides the hint: no wait runs on, the hand's tweens are killed.
  void Disable();
  /// A drag was reported (from and to in screen pixels): the player knows how to shoot.
  void OnDragInProgress(engine::Vector3 from, engine::Vector3 to);

  /// Whether the hint may play.
  bool IsHintEnabled() const { return enabled_; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  /// One hand animation; the next one follows after kReplayDelay.
  void PlayHandAnimation();
  void OnPanelClosed(const std::string& contentType);

  bool enabled_ = true;
  engine::Vector3 defaultPosition_{0.0f};
  engine::Vector3 defaultScale_{1.0f};
  engine::Subscription swiped_;
  engine::Subscription celebrationEnded_;
  engine::Subscription panelClosed_;
};

}  // namespace Game::Scripts::Views::Elements
