#include "economy/PremiumShopController.h"

#include "core/models/PlayerData.h"
#include "economy/VipPackData.h"
#include "framework/utility/ObservableList.h"

namespace Game::Scripts::Controllers {

void PremiumShopController::SetRewardActive(bool active) {
  rewardActive_ = active;
  rewardActiveStatusChanged_.Raise(active);
}

void PremiumShopController::GrantPack(const Models::VipPackData& pack) {
  Models::PlayerData::UnlockedPacks().Add(pack.PackId);
  packBought_.Raise(pack);
}

}  // namespace Game::Scripts::Controllers
