/*
 * Puts the premium shop controller on an object of its own and fills its VIP catalogue and sprite
 * table before returning it; when the content library has no packs, the catalogue entry is not
 * made at all.
 */
#include "content/PremiumShopContent.h"

#include <string>

#include "content/ContentLibrary.h"
#include "economy/PremiumShopController.h"
#include "engine/core/GameObject.h"

namespace Game::Zintar::Content {

::Game::Scripts::Controllers::PremiumShopController* CreatePremiumShop() {
  using ::Game::Scripts::Controllers::PremiumShopController;
  auto* shop = engine::GameObject::Create("PremiumShopController")->AddComponent<PremiumShopController>();
  if (const auto& packs = ContentLibrary::Instance().VipPacks())
    shop->VipItemCatalogues[PremiumShopController::kVipItemGroupKey] = packs;
  // Every coin product shows the coin picture; the pack's coin line too.
  const engine::ui::Sprite coin{"Coin", {96.0f, 96.0f}};
  shop->CurrencySprites["Coin"] = coin;
  // Writes the keys zintar_coinpack1 to zintar_coinpack4.
  for (int pack = 1; pack <= 4; ++pack) shop->CurrencySprites["zintar_coinpack" + std::to_string(pack)] = coin;
  return shop;
}

}  // namespace Game::Zintar::Content
