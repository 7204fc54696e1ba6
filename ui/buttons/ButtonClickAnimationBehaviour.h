#pragma once

#include "engine/base/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Rect.h"
#include "framework/log/QelLog.h"

namespace engine::ui {
class Image;
class RectTransform;
struct PointerEventData;
}  // namespace engine::ui
namespace Game::Scripts::Views::Elements {
class ButtonElement;
}

namespace Game::Scripts::Behaviours {

/// Where a press animation is.
enum class ButtonAnimationState { Idle = 0, AnimatingDown = 1, Down = 2, AnimatingUp = 3 };

/// The press animation of a game button: on press the image takes the pressed colour and sinks by a
/// movement (its shadow too), on release it comes back. A tap shorter than the sink still plays the
/// whole sink before rising.
class ButtonClickAnimationBehaviour : public engine::Component {
 public:
  /// Seconds of the sink and of the rise.
  static constexpr float kMoveDuration = 0.1f;

  /// The button it follows; found on this object when not assigned.
  engine::Ref<Views::Elements::ButtonElement> Button;
  /// The image that sinks and takes the colours; found on this object when not assigned.
  engine::Ref<engine::ui::Image> ButtonImage;
  /// How far the image sinks, in canvas units.
  engine::ui::Vector2 Movement{0.0f, 0.0f};
  /// The image's colour at rest.
  engine::Color DefaultColor = engine::Color::White();
  /// The image's colour while pressed.
  engine::Color PressedColor = engine::Color::White();
  /// Whether a shadow moves with the image.
  bool HasShadow = false;
  /// The shadow's rectangle; a shadow without one is logged on every press.
  engine::Ref<engine::ui::RectTransform> ShadowImage;
  /// How far the shadow moves, in canvas units.
  engine::ui::Vector2 ShadowMovement{0.0f, 0.0f};

  /// Where the animation is.
  ButtonAnimationState State() const { return state_; }

  /// Makes main both the rest and the pressed colour and paints the image with it; shadow is unused.
  void OnButtonColorSet(engine::Color main, engine::Color shadow);

 protected:
  void OnCreate() override;

  /// Sinks the image (and shadow) and colours it pressed.
  virtual void DownAnimation();
  /// Raises the image (and shadow) back and colours it at rest.
  virtual void UpAnimation();
  /// The button was pressed: sinks from rest only.
  virtual void OnDown(const engine::ui::PointerEventData& eventData);
  /// The button was released: rises, after the sink when that is still playing.
  virtual void OnUp(const engine::ui::PointerEventData& eventData);

  Qelvane::Plugins::QelLog::QelLog Log{"ButtonClickAnimationBehaviour", Qelvane::Plugins::QelLog::DebugLevels::Debug};

 private:
  /// Moves a rectangle's local x and y by offset (local z 0) in kMoveDuration, linearly.
  engine::tween::Tween MoveBy(engine::ui::RectTransform& rect, engine::ui::Vector2 offset);
  /// Moves the shadow by offset when it has one; logs a shadow without one when warn.
  void MoveShadow(engine::ui::Vector2 offset, bool warn);

  ButtonAnimationState state_ = ButtonAnimationState::Idle;
  engine::tween::Tween downTweener_;
};

}  // namespace Game::Scripts::Behaviours
