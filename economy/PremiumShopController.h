#pragma once

#include <memory>

#include "engine/base/Event.h"

namespace Game::Scripts::Models {
struct VipPackData;
class VipItems;
}

namespace Game::Scripts::Controllers {

/// The premium shop. So far its start-up flag, the claimable state of its timed free coins and the granting of a
/// VIP pack's ownership exist; premium items, set effects, the badges and the sounds depend on them.
class PremiumShopController {
 public:
  /// True once the premium shop has finished its start-up; false for the whole run until then.
  static inline bool IsInitialized = false;
  /// The VIP pack catalogue, set by the scene's content; none when it did not load.
  static inline std::shared_ptr<const Models::VipItems> VipItemGroup;

  /// Whether the timed free coins can be claimed: the shop is initialised and the reward timer has run out.
  static bool IsRewardActive() { return IsInitialized && rewardActive_; }
  /// Raised when the timed free coins become claimable (true) or stop being claimable (false).
  static engine::EventView<bool> RewardActiveStatusChanged() { return rewardActiveStatusChanged_.View(); }
  /// The reward timer's verdict; raises RewardActiveStatusChanged with it.
  static void SetRewardActive(bool active);

  /// Raised with the pack each time a VIP pack is granted.
  static engine::EventView<const Models::VipPackData&> PackBought() { return packBought_.View(); }
  /// Grants a taken VIP pack: its id joins "UnlockedPacks", then PackBought is raised.
  static void GrantPack(const Models::VipPackData& pack);

 private:
  static inline bool rewardActive_ = true;
  static inline engine::Event<bool> rewardActiveStatusChanged_;
  static inline engine::Event<const Models::VipPackData&> packBought_;
};

}  // namespace Game::Scripts::Controllers
