/*
 * Connects the game to the general league client: match results go in as score increases, and
 * profiles come out as table rows. Initialize subscribes to the match end and, if configured, to
 * multiplied rewards; both handlers pass a score and the player's league ids to IncreaseScore. For
 * a row, GetLeaderboardEntryParam copies the profile, asks GetReward for the coins of its rank,
 * and lets UpdatePlayerData overwrite the player's own row with local values.
 */
#include "leagues/LeaderboardController.h"

#include <cmath>
#include <cstdint>

#include "core/config/GameConfig.h"
#include "core/gm/QelGm.h"
#include "core/models/PlayerData.h"
#include "core/models/QelPlayerData.h"
#include "economy/UpgradeController.h"
#include "engine/base/Log.h"
#include "engine/base/TypeName.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "flow/GameOverPanel.h"
#include "flow/MatchController.h"
#include "flow/MatchStatistics.h"
#include "leagues/CountryFlagsContainer.h"
#include "leagues/LeagueEntryData.h"

namespace Game::Scripts::Controllers {
namespace {

using Models::GameConfig;
using Models::PlayerData;
using Qelvane::Plugins::QelLeaderboard::Leaderboard;

// 32-bit products that wrap as the reward table's integer arithmetic does, without signed overflow.
int32_t Product(int32_t a, int32_t b) {
  // Unsigned multiplication wraps by definition, where signed overflow would be undefined.
  // GetReward multiplies 12(n + 1) by n + 1, which fits up to n = 13376 and wraps from 13377 on.
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

}  // namespace

LeaderboardController* LeaderboardController::Instance() {
  static engine::Ref<LeaderboardController> instance;
  // The search runs again whenever the cached reference is empty, so a client that appears later
  // is still found.
  if (!instance) instance = engine::Engine::Current().GetScene().FindFirstActive<LeaderboardController>();
  if (!instance)
    engine::Log::Error("An instance of " + engine::TypeName<LeaderboardController>() +
                       " is needed in the scene, but there is none.");
  return instance.Get();
}

bool LeaderboardController::LeaderboardEnabled() {
  return GameConfig::Instance().LeaderboardEnabled.Get() && LevelRequirementMet();
}

bool LeaderboardController::LevelRequirementMet() {
  return PlayerData::Level() >= GameConfig::Instance().LeaderboardLevelRequirement;
}

const Models::CountryFlagsContainer* LeaderboardController::SceneCountryFlags() {
  // Searches the scene directly, since Instance() would log an error where having no client is
  // normal.
  const LeaderboardController* leagues = engine::Engine::Current().GetScene().FindFirstActive<LeaderboardController>();
  return leagues != nullptr ? leagues->CountryFlags.get() : nullptr;
}

void LeaderboardController::Initialize() {
  QelLeaderboardController::Initialize();
  matchEnded_ = MatchController::MatchEnded().Subscribe(
      GetHandle(), [this](const Models::MatchStatistics& statistics) { OnCelebrationEnd(statistics); });
  // The setting is read once, here; a later change has no effect until the next Initialize.
  if (GameConfig::Instance().MultiplyEarnedScore)
    rewardMultiplied_ = Views::Panels::GameOverPanel::RewardMultiplied().Subscribe(
        GetHandle(), [this](float coin, int leagueScore) { OnRewardMultiplied(coin, leagueScore); });
}

void LeaderboardController::Dispose() {
  // The subscriptions go first, so no match result can reach a client that the base class has
  // already disposed.
  matchEnded_.Reset();
  rewardMultiplied_.Reset();
  QelLeaderboardController::Dispose();
}

void LeaderboardController::OnCelebrationEnd(const Models::MatchStatistics& statistics) {
  IncreaseScore(statistics.LeagueScore, Qelvane::Models::QelPlayerData::LeagueIds());
}

void LeaderboardController::OnRewardMultiplied(float, int leagueScore) {
  // The match end already adds the plain score, so only the extra part is added here: a score of
  // 30 with multiplier 3 adds 60, for 90 in total. A multiplier of 1 adds 0.
  IncreaseScore(leagueScore * (GameConfig::Instance().RewardedCoinMultiplier.Get() - 1),
                Qelvane::Models::QelPlayerData::LeagueIds());
}

std::shared_ptr<Qelvane::Plugins::QelLeaderboard::LeaderboardEntryParams>
LeaderboardController::GetLeaderboardEntryParam(const Leaderboard& board, const Models::PlayerProfile& profile) const {
  auto entry = std::make_shared<Models::LeagueEntryData>();
  entry->PlayerName = profile.playerName;
  entry->PlayerRank = profile.Rank();
  entry->PlayerScore = static_cast<float>(profile.Score());
  entry->PlayerId = profile.PlayerID();
  const Models::GameUpgrades upgrades = profile.upgrades();
  entry->SpeedLevel = upgrades.SpeedLevel();
  entry->AgilityLevel = upgrades.AgilityLevel();
  entry->IncomeLevel = upgrades.IncomeLevel();
  entry->ShootingLevel = upgrades.ShootingPowerLevel();
  entry->StrengthLevel = upgrades.StrengthLevel();
  // Type 0 fills the hat and type 1 the uniform; other types are ignored. If a type occurs twice,
  // the later item wins.
  for (const Models::PlayerProfile::Item& item : profile.items) {
    if (item.type == 0) entry->HatId = item.id;
    if (item.type == 1) entry->UniformId = item.id;
  }
  entry->PlayerLevel = profile.playerLevel;
  entry->RankReward = static_cast<float>(GetReward(board, static_cast<int>(profile.Rank())));
  if (CountryFlags) entry->CountryFlag = CountryFlags->GetFlag(profile.region);
  // This has to come after the profile's values are copied, or they would overwrite the local
  // ones. Rank, score, reward and flag still come from the profile.
  UpdatePlayerData(*entry);
  return entry;
}

void LeaderboardController::UpdatePlayerData(Models::LeagueEntryData& entry) const {
  // Rows of other players are left untouched.
  if (entry.PlayerId != Qelvane::Plugins::QelGameMaster::QelGm::PlayerId()) return;
  entry.PlayerName = PlayerData::PlayerName();
  entry.UniformId = PlayerData::CurrentUniform();
  entry.HatId = PlayerData::CurrentHat();
  entry.PlayerLevel = PlayerData::Level();
  const Models::GameUpgrades upgrades = UpgradeController::GetPlayerUpgrades();
  entry.SpeedLevel = upgrades.SpeedLevel();
  entry.AgilityLevel = upgrades.AgilityLevel();
  entry.IncomeLevel = upgrades.IncomeLevel();
  entry.ShootingLevel = upgrades.ShootingPowerLevel();
  entry.StrengthLevel = upgrades.StrengthLevel();
}

// Four sevenths of the pool are shared in proportion to 1/(r + 1) and three sevenths to 1/(r + 23) over the
// rewarded ranks, the harmonic sums approximated, each step in the precision the reward table was made with.
uint32_t LeaderboardController::GetReward(const Leaderboard& board, int r) const {
  const int32_t n = board.Data().RewardedPlayerCount;
  const int32_t s = board.Data().TotalReward.Soft();
  // This guard comes before the divisions: past it n is at least 1, so the logarithms and divisors
  // below are well defined for ordinary pool sizes.
  if (r > n || r < 1) return 0;
  const float l1 = std::log(static_cast<float>(n + 1));
  const float l2 = std::log(static_cast<float>(n + 23));
  // With m = n + 1 this is ln m + 0.57721 + 1/(2m) - 1/(12m²), close to the harmonic sum up to
  // 1/m. Taking off 1 leaves 1/2 + ... + 1/(n + 1), the total of the weights 1/(r + 1), so the
  // shares b add up to about four sevenths of s.
  float d1 = ((l1 + 0.57721f) + 1.0f / static_cast<float>(2 * n + 2)) -
             1.0f / static_cast<float>(Product(12 * n + 12, n + 1));
  d1 = d1 - 1.0f;
  const float b = ((1.0f / static_cast<float>(r + 1)) / d1) * static_cast<float>(s) * 0.5714286f;
  // The same approximation with m = n + 23. The subtracted constant is the harmonic sum up to
  // 1/23, which leaves 1/24 + ... + 1/(n + 23), the total of the second weights.
  double d2 = static_cast<double>(l2) + 0.57721;
  d2 = d2 + static_cast<double>(1.0f / static_cast<float>(2 * n + 46));
  d2 = d2 - static_cast<double>(1.0f / static_cast<float>(Product(12 * n + 276, n + 23)));
  d2 = d2 - 3.7342915534973145;
  const double a =
      (static_cast<double>(1.0f / static_cast<float>(r + 23)) / d2) * static_cast<double>(s) * 0.4285714328289032;
  // With one rewarded rank and a pool of 700, b is about 400.4 and a about 300.0, so t is near
  // 700.4 and the reward is 700.
  const float t = static_cast<float>(a + static_cast<double>(b));
  // nearbyint rounds a half to the even neighbour in the default rounding mode.
  const auto r1 = static_cast<uint32_t>(std::nearbyint(t));
  // The second rounding goes to whole tens and works on the already rounded value: 134.6 becomes
  // 135, then 13.5 goes to the even 14 and gives 140, where a single rounding would give 130.
  // Rewards are therefore multiples of ten, and their sum can differ from the pool.
  return 10u * static_cast<uint32_t>(std::nearbyint(static_cast<float>(r1) / 10.0f));
}

}  // namespace Game::Scripts::Controllers
