#include "economy/CustomizationItemData.h"

#include "economy/PremiumShopController.h"

namespace Game::Scripts::Models {

using Controllers::PremiumShopController;

const std::shared_ptr<const engine::Template>& HatItemData::HatPrefab() const {
  return PremiumShopController::IsInitialized && SpecialModel ? SpecialModel : Model;
}

const std::shared_ptr<const engine::Template>& BallItemData::BallObject() const {
  return PremiumShopController::IsInitialized && SpecialBall ? SpecialBall : Ball;
}

std::shared_ptr<const engine::Template> UniformItemData::SpecialEffects() const {
  return PremiumShopController::IsInitialized ? Effects : nullptr;
}

}  // namespace Game::Scripts::Models
