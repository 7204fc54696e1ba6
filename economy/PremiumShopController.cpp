#include "economy/PremiumShopController.h"

namespace Game::Scripts::Controllers {

void PremiumShopController::SetRewardActive(bool active) {
  rewardActive_ = active;
  rewardActiveStatusChanged_.Raise(active);
}

}  // namespace Game::Scripts::Controllers
