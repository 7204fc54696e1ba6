#pragma once

#include <memory>

#include "ui/buttons/ViewTriggerButton.h"

namespace Game::Scripts::Views::Elements {

/// Opens the premium shop with fresh parameters on every tap: the shop controller builds them from the products
/// and the player's packs as they are now. Null (logged) without a shop.
class PremiumShopParameterGetter final : public ViewTriggerButton::ViewParameterGetter {
 public:
  std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::ContentParams> Get() override;
};

}  // namespace Game::Scripts::Views::Elements
