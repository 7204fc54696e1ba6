#pragma once

#include <string>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "framework/utility/Locker.h"

namespace Game::Scripts::Behaviours {

/// A looping scale pulse (rest scale up to EndValue and back, forever) that runs while no key locks it. The
/// component holds its own key while it is disabled, so a disabled pulse never runs.
class PulseAnimationBehaviour : public engine::Component {
 public:
  /// The transform that is scaled.
  engine::Ref<engine::Transform> AnimationTarget;
  /// The uniform scale at the top of a pulse.
  float EndValue = 1.1f;
  /// Seconds for one direction of a pulse.
  float AnimationDuration = 1.0f;
  /// The rest scale.
  engine::Vector3 DefaultScale{1.0f, 1.0f, 1.0f};

  /// Raised once per full pulse (there and back).
  engine::EventView<PulseAnimationBehaviour*> AnimationStepCompleted() { return animationStepCompleted_.View(); }
  /// Raised on every start (true) and stop (false) of the pulse.
  engine::EventView<PulseAnimationBehaviour*, bool> Enabled() { return enabled_.View(); }

  /// Releases (enable true) or takes (false) the key; initialises the pulse first when needed.
  void SetEnable(bool enable, const std::string& hash);
  /// The pulse's lock.
  Utility::Locker& Locker() { return locker_; }
  /// Whether the pulse is running now.
  bool IsPulsing() const { return pulsing_; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;

  /// Starts the pulse from the rest scale (true) or stops it and resets the scale (false).
  virtual void InternalEnable(bool enable);
  /// Applies the lock's new state.
  virtual void OnLockStatusChanged(bool locked);
  /// Follows the lock; runs once.
  virtual void Initialize();

 private:
  /// The key the component holds on itself while disabled.
  std::string ActiveKey() const;

  engine::Event<PulseAnimationBehaviour*> animationStepCompleted_;
  engine::Event<PulseAnimationBehaviour*, bool> enabled_;
  Utility::Locker locker_;
  bool initialized_ = false;
  bool pulsing_ = false;
};

}  // namespace Game::Scripts::Behaviours
