#pragma once

#include "core/config/GameConfig.h"
#include "framework/navigation/models/PopupParams.h"

namespace Game::Scripts::Models {

/// A request for the not-enough-coins popup, for a coin price the balance did not cover. It goes in front of the
/// waiting popups. Whoever charges coins opens it with
/// `Nav::Popup()->Register(std::make_shared<NotEnoughCoinsPopupParams>(price))`.
class NotEnoughCoinsPopupParams : public Qelvane::Plugins::QelNavigation::Models::PopupParams {
 public:
  static constexpr const char* kPlainContentType = "NotEnoughCoinsPopup";
  static constexpr const char* kAlternativeContentType = "AlternativeNotEnoughCoinsPopup";

  explicit NotEnoughCoinsPopupParams(int price)
      : PopupParams(ABContentType(), Qelvane::Plugins::QelNavigation::Models::NavigationType::Stack, {}, false, true),
        Price(price) {}

  /// The variant the remote switch chooses: the alternative also offers the coin product covering the shortfall.
  static const char* ABContentType() {
    return Models::GameConfig::Instance().PSNotEnoughCoinsAlternative.Get() ? kAlternativeContentType
                                                                            : kPlainContentType;
  }

  /// The price the balance did not cover.
  int Price;
};

}  // namespace Game::Scripts::Models
