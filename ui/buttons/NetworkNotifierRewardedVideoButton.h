#pragma once

#include "engine/base/Event.h"
#include "engine/core/Ref.h"
#include "services/ads/RewardedVideoButtonBehaviour.h"

namespace engine {
class GameObject;
}

namespace Game::Scripts::Views::Elements {

/// A rewarded button that is enabled exactly while the network is reachable, with its own no-internet icon. It
/// has no countdown, does not follow video availability and keeps its lock reasons across disable and enable.
class NetworkNotifierRewardedVideoButton : public Qelvane::Views::Behaviours::RewardedVideoButtonBehaviour {
 public:
  /// Shown exactly while the network is not reachable.
  engine::Ref<engine::GameObject> OwnNoInternetIcon;

  /// Applies the network's reachability now; the argument is not used.
  void UpdateConnectionStateIcon(bool status = false);
  /// Whether the network is reachable.
  bool IsClickable() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscription statusChanged_;
};

}  // namespace Game::Scripts::Views::Elements
