#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "economy/PremiumProduct.h"
#include "economy/PremiumPurchaseProductPack.h"
#include "framework/navigation/models/PopupParams.h"

namespace Game::Scripts::Models {

struct VipPackData;

/// A request for the premium shop popup: the coin products and the equipment offer of this opening.
class PremiumShopPopupParams : public Qelvane::Plugins::QelNavigation::Models::PopupParams {
 public:
  /// The content type it opens.
  static constexpr const char* kContentType = "PremiumShopPopup";

  PremiumShopPopupParams() : PopupParams(kContentType) {}

  /// The coin products in shop order.
  std::vector<PremiumProduct> CoinProducts;
  /// The equipment offer; none when its pack is owned or there is no pack to offer.
  std::optional<PremiumPurchaseProductPack> EquipmentPack;
  /// The regional VIP pack the offer holds, which taking the offer grants (also set when it is owned and no offer
  /// shows); none without a catalogue.
  std::shared_ptr<const VipPackData> OfferedPack;
};

}  // namespace Game::Scripts::Models
