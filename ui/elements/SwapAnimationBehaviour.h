#pragma once

#include <functional>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Rect.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace Game::Scripts::Behaviours {

/// Swaps the places of two elements: the primary moves on by the distance between them while the secondary
/// takes the primary's place; then the primary jumps to the secondary's start and the two change roles, so
/// that the next run continues the rotation.
template <class T>
class SwapAnimationBehaviour : public engine::Component {
 public:
  /// The element that moves on (authored).
  engine::Ref<T> PrimaryElement;
  /// The element that takes the primary's place (authored).
  engine::Ref<T> SecondaryElement;

  /// Runs one swap over duration seconds, easing out with an overshoot when isLast and linearly otherwise;
  /// onComplete is called once the roles have changed.
  void Run(float duration, std::function<void()> onComplete, bool isLast) {
    T* primary = PrimaryElement.Get();
    T* secondary = SecondaryElement.Get();
    if (primary == nullptr || secondary == nullptr) return;
    const engine::tween::Ease ease = isLast ? engine::tween::Ease::OutBack : engine::tween::Ease::Linear;
    const engine::ui::Vector2 primaryTarget = primaryInitialPosition_ + initialDistance_;
    engine::tween::MoveLocal(primary->GetTransform(), engine::Vector3(primaryTarget, 0.0f), duration)
        .SetEase(ease)
        .SetTarget(*this);
    engine::tween::MoveLocal(secondary->GetTransform(), engine::Vector3(primaryInitialPosition_, 0.0f), duration)
        .SetEase(ease)
        .SetTarget(*this)
        .OnComplete([this, onComplete = std::move(onComplete)] {
          if (T* moved = PrimaryElement.Get())
            moved->GetTransform().SetLocalPosition(engine::Vector3(secondaryInitialPosition_, 0.0f));
          SwapElements();
          if (onComplete) onComplete();
        });
  }

 protected:
  void OnCreate() override {
    if (const T* primary = PrimaryElement.Get())
      primaryInitialPosition_ = engine::ui::Vector2(primary->GetTransform().LocalPosition());
    if (const T* secondary = SecondaryElement.Get())
      secondaryInitialPosition_ = engine::ui::Vector2(secondary->GetTransform().LocalPosition());
    initialDistance_ = primaryInitialPosition_ - secondaryInitialPosition_;
  }

 private:
  void SwapElements() { std::swap(PrimaryElement, SecondaryElement); }

  engine::ui::Vector2 primaryInitialPosition_{0.0f, 0.0f};
  engine::ui::Vector2 secondaryInitialPosition_{0.0f, 0.0f};
  engine::ui::Vector2 initialDistance_{0.0f, 0.0f};
};

/// The swap of two images.
class SwapImageAnimationBehaviour final : public SwapAnimationBehaviour<engine::ui::Image> {};
/// The swap of two texts.
class SwapTextAnimationBehaviour final : public SwapAnimationBehaviour<engine::ui::Text> {};

}  // namespace Game::Scripts::Behaviours
