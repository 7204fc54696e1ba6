#pragma once

#include <functional>

#include "engine/base/Event.h"
#include "engine/core/Component.h"

namespace Qelvane::Views::Behaviours {

/// The remove-ads button: shown while the player still sees ads and the starter pack (which removes ads too) is
/// off, hidden once the player is ad-free or VIP; a tap offline opens the no-connection overlay, otherwise it takes
/// the ad-free pack. Follows the ads and VIP stats from its creation until it is destroyed.
class NoAdsButtonBehaviour : public engine::Component {
 public:
  /// What a tap runs.
  using ClickHandler = std::function<void()>;

  /// The tap; wired to the button.
  void OnClick();
  /// Takes the ad-free pack from the premium shop.
  void DefaultClickHandler();

  /// What a tap runs once online; DefaultClickHandler unless a subclass says otherwise.
  ClickHandler OnClickHandler;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnAdStateChanged();
  void OnVipStateChanged();
  void ShowWhileAdsAreActive();

  engine::Subscription adsChanged_;
  engine::Subscription vipChanged_;
};

}  // namespace Qelvane::Views::Behaviours
