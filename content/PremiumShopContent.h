#pragma once

namespace Game::Scripts::Controllers {
class PremiumShopController;
}

namespace Game::Zintar::Content {

/// Creates the "PremiumShopController" object with the shop, its VIP pack catalogue from the content and the
/// pictures of its coin products. Owned by the scene.
::Game::Scripts::Controllers::PremiumShopController* CreatePremiumShop();

}  // namespace Game::Zintar::Content
