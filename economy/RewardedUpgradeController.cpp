/*
 * Counts finished matches and turns a level-up into an upgrade offer through a chain of event
 * handlers. A match start arms the celebration handler, which raises the count; a level-up arms
 * the panel handler, which waits for the main menu, asks IsOpenNecessary and then calls Offer. The
 * subscriptions are the only state held here, and resetting one disarms its handler. The count
 * lives in PlayerData, and a purchase or an offer sets it back to zero.
 */
#include "economy/RewardedUpgradeController.h"

#include <algorithm>

#include "core/GameBaseController.h"
#include "core/config/GameConfig.h"
#include "core/models/PlayerData.h"
#include "economy/RewardedUpgradePopupParams.h"
#include "economy/UpgradeController.h"
#include "engine/base/Random.h"
#include "flow/MatchController.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PanelManager.h"
#include "framework/navigation/PopupManager.h"
#include "framework/stats/Saturating.h"
#include "framework/stats/StatMap.h"

namespace Game::Scripts::Controllers {
namespace {

namespace nav = Qelvane::Plugins::QelNavigation;
using Models::GameConfig;
using Models::PlayerData;
using Models::UpgradeData;

}  // namespace

RewardedUpgradeController::RewardedUpgradeController(Qelvane::Controllers::GameBaseController& root) {
  root.DoAfterInitialized([this] { Initialize(); });
}

RewardedUpgradeController::~RewardedUpgradeController() { Dispose(); }

void RewardedUpgradeController::Initialize() {
  // The switch decides here whether anything is followed at all; turning it on later has no effect
  // until Initialize runs again.
  if (!GameConfig::Instance().RewardedUpgradeEnabled.Get()) return;
  matchStarted_ = MatchController::MatchStarted().Subscribe([this] { OnMatchStart(); });
  upgraded_ = UpgradeController::OnUpgraded().Subscribe(
      [this](const UpgradeData& before, const UpgradeData& after) { OnUpgraded(before, after); });
  levelChanged_ = Qelvane::Plugins::QelStats::FindStat(&PlayerData::Stats(), "Level").Changed().Subscribe([this] {
    OnLevelUp();
  });
}

void RewardedUpgradeController::Dispose() {
  matchStarted_.Reset();
  celebrationEnded_.Reset();
  upgraded_.Reset();
  levelChanged_.Reset();
  panelOpened_.Reset();
}

void RewardedUpgradeController::OnMatchStart() {
  // Subscribed anew for each match and dropped by OnCelebrationEnd, so a second celebration event
  // before the next match start adds nothing to the count.
  celebrationEnded_ = MatchController::CelebrationEnded().Subscribe(
      [this](const Models::MatchStatistics& statistics) { OnCelebrationEnd(statistics); });
}

void RewardedUpgradeController::OnCelebrationEnd(const Models::MatchStatistics&) {
  celebrationEnded_.Reset();
  // Every finished match counts, won or lost, once the upgrades are within the player's reach.
  if (PlayerData::Level() < GameConfig::Instance().UpgradeLevelRequirement.Get()) return;
  PlayerData::SetPlayedMatchCountWithoutUpgrade(
      Qelvane::Plugins::QelStats::SaturatingIncrement(PlayerData::PlayedMatchCountWithoutUpgrade()));
}

void RewardedUpgradeController::OnUpgraded(const UpgradeData&, const UpgradeData&) {
  PlayerData::SetPlayedMatchCountWithoutUpgrade(0);
}

void RewardedUpgradeController::OnLevelUp() {
  // Further level-ups before the main menu opens wait for the same opening: one check decides for all of them.
  if (panelOpened_) return;
  // Without a panel manager this level-up is dropped, and the next one tries again.
  nav::PanelManager* panels = nav::Nav::Panel();
  if (panels == nullptr) return;
  panelOpened_ = panels->Opened().Subscribe([this](const std::string& contentType) { OnPanelOpened(contentType); });
}

void RewardedUpgradeController::OnPanelOpened(const std::string& contentType) {
  if (contentType != nav::Nav::kMainMenuPanel) return;
  // Ends the wait before the decision, so a level-up that leads to no offer does not linger; the
  // next level-up arms a new wait.
  panelOpened_.Reset();
  if (IsOpenNecessary()) Offer();
}

bool RewardedUpgradeController::IsOpenNecessary() const {
  const GameConfig& config = GameConfig::Instance();
  // The order matters: the upgrades are known to be initialised before the last test reads them.
  // The interval is inclusive, so with an interval of 5 a count of 5 passes and 4 does not.
  return UpgradeController::Initialized() && config.RewardedUpgradeEnabled.Get() &&
         PlayerData::PlayedMatchCountWithoutUpgrade() >= config.RewardedUpgradeInterval.Get() &&
         FoundFreeUpgradeCandidates();
}

std::vector<UpgradeData> RewardedUpgradeController::GetLowestLevelUpgrades() const {
  std::vector<UpgradeData> offers = UpgradeController::EnumerateFree(UpgradeController::GetPlayerUpgrades());
  // An empty list has no smallest element, and reading the level through the end iterator below
  // would be invalid.
  if (offers.empty()) return offers;
  const int lowest =
      std::min_element(offers.begin(), offers.end(), [](const UpgradeData& a, const UpgradeData& b) {
        return a.Level() < b.Level();
      })->Level();
  // Levels 3, 2, 4, 2, 5 give a lowest of 2 and leave the second and fourth offers, still in their
  // order.
  std::erase_if(offers, [lowest](const UpgradeData& offer) { return offer.Level() != lowest; });
  return offers;
}

bool RewardedUpgradeController::FoundFreeUpgradeCandidates() const {
  const std::vector<UpgradeData> lowest = GetLowestLevelUpgrades();
  if (lowest.empty()) return false;
  const UpgradeData& first = lowest.front();
  // All the lowest offers share this level, so the test on the first one holds for the whole
  // group.
  if (first.Level() >= UpgradeController::MaxUpgradeLevel()) return false;
  // The offer is free all the same; it is made only to a player who could have bought it.
  return first.Price() <= PlayerData::CurrencyAmount();
}

void RewardedUpgradeController::Offer() {
  // Reset even when there is no popup manager to take the offer, so a full interval of matches has
  // to pass before the next one.
  PlayerData::SetPlayedMatchCountWithoutUpgrade(0);
  if (auto* popups = nav::Nav::Popup()) popups->Register(GetParams());
}

std::shared_ptr<Models::RewardedUpgradePopupParams> RewardedUpgradeController::GetParams() const {
  std::vector<UpgradeData> lowest = GetLowestLevelUpgrades();
  // Keeps the result non-null for a caller that comes without IsOpenNecessary, which already rules
  // out an empty list.
  if (lowest.empty()) return std::make_shared<Models::RewardedUpgradePopupParams>(UpgradeData{});
  // The upper bound has to be exclusive for the index to stay inside the list: two offers give 0
  // or 1.
  const int index = engine::Random::Global().Range(0, static_cast<int>(lowest.size()));
  return std::make_shared<Models::RewardedUpgradePopupParams>(lowest[static_cast<size_t>(index)]);
}

}  // namespace Game::Scripts::Controllers
