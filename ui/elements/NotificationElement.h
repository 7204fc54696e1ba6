#pragma once

#include <string>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/utility/Locker.h"

namespace engine::ui {
class Image;
}
namespace Game::Scripts::Behaviours {
class PulseAnimationBehaviour;
}

namespace Game::Scripts::Views::Elements {

/// The dot on a menu button that says there is something to do. The dot shows, and its pulse may run, while
/// no key locks the badge; each subclass locks it under its own key while its condition does not hold.
class NotificationElement : public engine::Component {
 public:
  /// The badge's pulse.
  engine::Ref<Behaviours::PulseAnimationBehaviour> Animator;
  /// The dot image.
  engine::Ref<engine::ui::Image> NotificationImage;

  /// Raised on every show (true) and hide (false) of the dot.
  engine::EventView<NotificationElement*, bool> Activated() { return activated_.View(); }
  /// The badge's lock.
  Utility::Locker& Locker() { return locker_; }
  /// Whether the dot shows: no key is held.
  bool IsShown() const { return !locker_.IsLocked(); }

  /// Releases (active true) or takes (false) the key; initialises the badge first when needed.
  virtual void SetActive(bool active, const std::string& hash);

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  /// Clears the lock, which shows the dot; the subclass then applies its condition.
  void OnEnable() override;
  void OnDisable() override {}

  /// Follows the lock; runs once.
  virtual void Initialize();
  /// Whether there is something to do now.
  virtual bool CheckCondition() = 0;
  /// Locks the badge under the key while the condition does not hold.
  void ApplyCondition(const std::string& key) { SetActive(CheckCondition(), key); }

 private:
  void OnLockStatusChanged(bool locked);

  engine::Event<NotificationElement*, bool> activated_;
  Utility::Locker locker_;
  bool initialized_ = false;
};

}  // namespace Game::Scripts::Views::Elements
