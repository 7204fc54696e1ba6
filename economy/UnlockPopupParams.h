#pragma once

#include <memory>
#include <utility>

#include "economy/CustomizationItemData.h"
#include "framework/navigation/models/PopupParams.h"

namespace Game::Scripts::Models {

/// What the unlock popup gives.
enum class RewardType : int { CustomizationItem = 0, Coin = 1 };

/// A request for the unlock popup "UnlockPopup": an item the player's level unlocked, or, with no item, coins for
/// the completed level. It waits in the popup queue behind the dimming background; several may wait at once.
class UnlockPopupParams : public Qelvane::Plugins::QelNavigation::Models::PopupParams {
 public:
  /// The content type it opens.
  static constexpr const char* kContentType = "UnlockPopup";

  UnlockPopupParams(std::shared_ptr<const Models::CustomizationItemData> item, float coinReward, int completedLevel)
      : PopupParams(kContentType, Qelvane::Plugins::QelNavigation::Models::NavigationType::Queue, {}, false, true),
        CustomizationItemData(std::move(item)),
        CoinReward(coinReward),
        CompletedLevel(completedLevel) {}

  /// The unlocked item; null for a coin reward.
  std::shared_ptr<const Models::CustomizationItemData> CustomizationItemData;
  /// Coins paid when the popup opens; 0 for an item.
  float CoinReward = 0.0f;
  /// The level just completed, shown in the title.
  int CompletedLevel = 0;
};

}  // namespace Game::Scripts::Models
