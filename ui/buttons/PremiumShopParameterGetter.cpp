/*
 * Fetches the popup parameters from the shop controller anew on each call, keeping no copy here,
 * and logs an error and returns null when no controller instance exists.
 */
#include "ui/buttons/PremiumShopParameterGetter.h"

#include "economy/PremiumShopController.h"
#include "economy/PremiumShopPopupParams.h"
#include "engine/base/Log.h"

namespace Game::Scripts::Views::Elements {

std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::ContentParams> PremiumShopParameterGetter::Get() {
  Controllers::PremiumShopController* shop = Controllers::PremiumShopController::Instance();
  if (shop == nullptr) {
    engine::Log::Error("PremiumShopParameterGetter: there is no premium shop; the shop popup is not opened.");
    return nullptr;
  }
  return shop->GetParams();
}

}  // namespace Game::Scripts::Views::Elements
