#pragma once

#include <optional>
#include <string>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/utility/Locker.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class RectTransform;
}
namespace Game::Scripts::Behaviours {
class ActivationAnimationBehaviour;
}

namespace Game::Scripts::Views::Elements {

/// A screen element with the game button's two keyed locks: one shows or hides its container (animated
/// when it has an activation animation), one enables or disables it; each holds while any key holds it.
class ElementBehaviour : public engine::Component {
 public:
  /// The show and hide animation; optional, found on this object when not assigned.
  engine::Ref<Behaviours::ActivationAnimationBehaviour> ActivationAnimator;
  /// Whether the next show or hide is animated.
  bool AnimateActivation = true;

  /// Raised with true once the container is shown, with false once it is hidden (after any animation).
  engine::EventView<bool> ActivationStatusChanged() { return activationStatusChanged_.View(); }
  /// Raised with the new enabled state.
  engine::EventView<bool> EnableStatusChanged() { return enableStatusChanged_.View(); }

  /// The object shown and hidden; null when none is assigned or it is gone.
  engine::GameObject* Container() const;
  /// The container's rectangle; null when none is assigned or it is gone.
  engine::ui::RectTransform* ContainerRect() const;
  /// Assigns the container and its rectangle (scene content).
  void SetContainer(engine::GameObject* container);
  /// Whether the container is itself active.
  bool IsActive() const;
  /// Whether the component is enabled.
  bool IsEnabled() const { return Enabled(); }
  /// Whether the one-time set-up ran.
  bool Initialized() const { return initialized_; }

  /// Shows (true) or hides (false) the container. Showing while no key holds it hidden shows it at once;
  /// otherwise the key (the lock's own key when none) is taken or released, the first key hiding it and
  /// the last released showing it. animate says whether that next change is animated.
  void SetActive(bool active, const std::optional<std::string>& key = std::nullopt, bool animate = true);
  /// Enables or disables the element by the same rule, without animation.
  void SetEnable(bool enable, const std::optional<std::string>& key = std::nullopt);
  /// Drops every show key and shows the element without animation.
  void ClearActiveLocks();
  /// Drops every enable key and enables the element.
  void ClearEnableLocks();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

  /// One-time set-up: finds the animator and follows both locks.
  virtual void Initialize();
  /// Enables or disables the component and reports it.
  virtual void InternalEnable(bool enable);
  /// Shows or hides the container, animated when there is an animator and it was asked for.
  virtual void InternalActive(bool active);
  /// The show or hide animation ended: the container takes its state and the change is reported.
  virtual void OnActivationAnimationEnd(bool active);
  virtual void OnLockerActiveStatusChanged(bool locked);
  virtual void OnLockerEnableStatusChanged(bool locked);

 private:
  static const std::string& KeyOr(Utility::Locker& locker, const std::optional<std::string>& key);

  engine::Event<bool> activationStatusChanged_;
  engine::Event<bool> enableStatusChanged_;
  engine::Ref<engine::GameObject> container_;
  engine::Ref<engine::ui::RectTransform> containerRect_;
  Utility::Locker lockerEnable_;
  Utility::Locker lockerActive_;
  engine::Subscription activeLockToken_;
  engine::Subscription enableLockToken_;
  bool initialized_ = false;
};

}  // namespace Game::Scripts::Views::Elements
