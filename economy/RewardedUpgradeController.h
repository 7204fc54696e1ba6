#pragma once

#include <memory>
#include <string>
#include <vector>

#include "economy/UpgradeData.h"
#include "engine/base/Event.h"

namespace Qelvane::Controllers {
class GameBaseController;
}
namespace Game::Scripts::Models {
struct MatchStatistics;
class RewardedUpgradePopupParams;
}  // namespace Game::Scripts::Models

namespace Game::Scripts::Controllers {

/// Offers a player who keeps playing without buying upgrades one upgrade level for a rewarded video. It counts the
/// matches finished at the upgrade level since the last paid upgrade or offer (a saved stat); after a level-up,
/// when the main menu next opens with enough matches counted and the first lowest upgrade below its highest level
/// and affordable, it resets the count and queues the rewarded upgrade popup with one of the lowest upgrades.
/// Made by the hub when it is created and disposed when the hub is destroyed; needs the upgrades and the remote
/// "rewardedUpgradeEnabled" switch.
class RewardedUpgradeController {
 public:
  /// Queues Initialize for when the root is initialised; the root keeps the queued call and outlives this.
  explicit RewardedUpgradeController(Qelvane::Controllers::GameBaseController& root);
  ~RewardedUpgradeController();
  RewardedUpgradeController(const RewardedUpgradeController&) = delete;
  RewardedUpgradeController& operator=(const RewardedUpgradeController&) = delete;

  /// With the remote switch on, follows the match starts, the paid upgrades and the player's level.
  void Initialize();
  /// Stops following everything.
  void Dispose();

  /// The upgrades are on, the switch is on, enough matches were counted and a lowest upgrade can be offered.
  bool IsOpenNecessary() const;
  /// Resets the match count and queues the popup.
  void Offer();
  /// One of the lowest upgrades' free offers, drawn uniformly.
  std::shared_ptr<Models::RewardedUpgradePopupParams> GetParams() const;
  /// The free offers whose level is the lowest of the five, in upgrade order.
  std::vector<Models::UpgradeData> GetLowestLevelUpgrades() const;
  /// The first lowest upgrade is below its highest level and its price within the player's coins.
  bool FoundFreeUpgradeCandidates() const;

  void OnMatchStart();
  void OnCelebrationEnd(const Models::MatchStatistics& statistics);
  void OnUpgraded(const Models::UpgradeData& before, const Models::UpgradeData& after);
  void OnLevelUp();

 private:
  /// A panel opened while a level-up waits for the main menu.
  void OnPanelOpened(const std::string& contentType);

  engine::Subscription matchStarted_;
  engine::Subscription celebrationEnded_;
  engine::Subscription upgraded_;
  engine::Subscription levelChanged_;
  engine::Subscription panelOpened_;
};

}  // namespace Game::Scripts::Controllers
