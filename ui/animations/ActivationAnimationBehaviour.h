#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class RectTransform;
}

namespace Game::Scripts::Behaviours {

/// The scale animation an interface element plays when it is shown or hidden. The element asks it to open
/// or close and passes an end action, called once when that animation has finished; starting another
/// animation drops the running one and its end action.
class ActivationAnimationBehaviour : public engine::Component {
 public:
  /// Called once when an animation completes; may be empty.
  using EndCallback = std::function<void()>;

  /// The rectangle that is scaled; authored, or found by a subclass.
  engine::Ref<engine::ui::RectTransform> AnimationTarget;

  /// Finds what the animation needs; nothing in the base.
  virtual void Initialize() {}
  /// Opens when open is set, else closes.
  virtual void Animate(bool open, EndCallback endCallback);
  /// Starts the opening animation.
  virtual void OnActivate(EndCallback endCallback) = 0;
  /// Starts the closing animation.
  virtual void OnDeactivate(EndCallback endCallback) = 0;
};

}  // namespace Game::Scripts::Behaviours
