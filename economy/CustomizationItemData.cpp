/*
 * Picks the model, ball or effect an item shows, reading the premium shop's state on each call, so
 * an answer kept from before the shop started can be outdated.
 */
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
  // Returned by value, unlike the two above, because the empty result has no member to refer to.
  return PremiumShopController::IsInitialized ? Effects : nullptr;
}

const char* CustomizationTypeName(CustomizationTypes type) {
  switch (type) {
    case CustomizationTypes::Hat: return "Hat";
    case CustomizationTypes::Jersey: return "Jersey";
    case CustomizationTypes::Ball: return "Ball";
    case CustomizationTypes::Stadium: return "Stadium";
    case CustomizationTypes::Environment: return "Environment";
    case CustomizationTypes::Pack: return "Pack";
  }
  // Reached only by a number cast to the enum without a matching kind.
  return "Unknown";
}

}  // namespace Game::Scripts::Models
