/*
 * Drives the no-internet icon and the button's lock from a single reachability query. Enabling
 * applies the current state at once and then subscribes, so later status changes run the same
 * update; disabling drops the subscription.
 */
#include "ui/buttons/NetworkNotifierRewardedVideoButton.h"

#include <string>

#include "core/InternetConnectionController.h"
#include "engine/core/GameObject.h"

namespace Game::Scripts::Views::Elements {

using Qelvane::Controllers::InternetConnectionController;

void NetworkNotifierRewardedVideoButton::UpdateConnectionStateIcon(bool) {
  const bool reachable = IsClickable();
  if (engine::GameObject* icon = OwnNoInternetIcon.Get()) icon->SetActive(!reachable);
  // The key carries the instance id, so instance 42 passes "42NetworkNotifier" and another button
  // passes a different one.
  ToggleCollectWithAdContainer(reachable, std::to_string(GetInstanceId()) + "NetworkNotifier");
}

bool NetworkNotifierRewardedVideoButton::IsClickable() const {
  return InternetConnectionController::InternetReachability() != engine::NetworkReachability::NotReachable;
}

void NetworkNotifierRewardedVideoButton::OnEnable() {
  UpdateConnectionStateIcon();
  statusChanged_ = InternetConnectionController::StatusChanged().Subscribe(
      GetHandle(), [this](bool status) { UpdateConnectionStateIcon(status); });
}

void NetworkNotifierRewardedVideoButton::OnDisable() { statusChanged_.Reset(); }

}  // namespace Game::Scripts::Views::Elements
