/*
 * Fills match team records from the customization, upgrade, name and set controllers, the saved
 * player data and the League board. A league opponent starts from the player's index, which
 * LeagueWindow turns into a span of places; GetRandomProfile draws one profile from that span and
 * the record is filled from it. Where the ranking, enough players or an eligible profile is
 * lacking, the path falls back to a random bot. Custom lineup settings from the config are applied
 * late, over values set before.
 */
#include "gameplay/helpers/TeamDataFactory.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "core/config/GameConfig.h"
#include "core/gm/QelGm.h"
#include "core/models/PlayerData.h"
#include "economy/CustomizationController.h"
#include "economy/CustomizationItemData.h"
#include "economy/UpgradeController.h"
#include "engine/base/Random.h"
#include "engine/base/TextCase.h"
#include "flow/NameController.h"
#include "flow/SetController.h"
#include "framework/log/QelLog.h"
#include "framework/stats/Saturating.h"
#include "framework/utility/ObservableList.h"
#include "leagues/Leaderboard.h"
#include "leagues/LeaderboardController.h"

namespace Game::Scripts::Helpers {

namespace {

using Controllers::CustomizationController;
using Qelvane::Plugins::QelLeaderboard::LeaderboardModes;
using Qelvane::Plugins::QelStats::SaturatingAdd;

const Qelvane::Plugins::QelLog::QelLog Log{"TeamDataFactory", Qelvane::Plugins::QelLog::DebugLevels::Warning};

constexpr int LowestBotLevelOffset = -3;
constexpr int BotLevelOffsetsAbove = 3;

// Random bots and league opponents share the body item with id 0, while the player's body comes
// with the uniform. A null result leaves the record without a body prefab.
std::shared_ptr<const engine::Template> BotBody(const CustomizationController& customization) {
  const auto body = customization.GetCustomizationItem<Models::BodyItemData>(0);
  return body != nullptr ? body->Body : nullptr;
}

// The League board while it holds a ranking; null otherwise.
const Qelvane::Plugins::QelLeaderboard::Leaderboard* RankedLeague() {
  using Qelvane::Plugins::QelLeaderboard::LeaderboardState;
  auto* leaderboards = Controllers::LeaderboardController::Instance();
  if (leaderboards == nullptr) return nullptr;
  const auto* league = leaderboards->GetLeaderboardByMode(static_cast<uint32_t>(LeaderboardModes::League));
  // Callers dereference RankingData() without testing it themselves, so a board that is
  // initialized but has no data must count as unranked too.
  if (league == nullptr || league->State() == LeaderboardState::NotInitialized || !league->RankingData())
    return nullptr;
  return league;
}

// The profile's item at position (the items are taken by place, not by their type), or a random one, logged.
template <class T>
std::shared_ptr<const T> ProfileItem(const CustomizationController* customization, const Models::PlayerProfile& profile,
                                     size_t position, const char* kind, const char* logName) {
  // A profile with too few items gives id -1, which only serves the log line; the lookup below is
  // skipped for it.
  const int id = position < profile.items.size() ? profile.items[position].id : -1;
  std::shared_ptr<const T> item;
  if (customization != nullptr && position < profile.items.size()) item = customization->GetCustomizationItem<T>(id);
  if (item != nullptr) return item;
  Log.Debug(std::string("Failed to get ") + kind + ". ID: " + std::to_string(id) + ". " + logName + " randomized");
  // Reached when the place is missing, the id yields no item, or there is no controller; in the
  // last case the record's item stays null.
  return customization != nullptr ? customization->GetRandomCustomizationItem<T>() : nullptr;
}

}  // namespace

std::string TeamDataFactory::CountryCode(Models::Nationality nationality) {
  // Indexed by the enum's numeric value, so the order here must follow the enum. A nationality
  // added without a code would leave a null pointer at the end of the array, which must not reach
  // std::string.
  static constexpr std::array<const char*, Models::NationalityCount> codes = {
      "BR", "CN", "FI", "FR", "DE",  "IL", "IT",  "JP", "MX", "NL",
      "PL", "PT", "RU", "AE", "NaN", "ES", "NaN", "TR", "GB", "US"};
  const int index = static_cast<int>(nationality);
  if (index < 0 || index >= Models::NationalityCount) return "NaN";
  return codes[index];
}

// Both limits are subtracted from the player's index, so the larger one sets the start. With index
// 10, limits 5 and -5 and 12 players, the start is 5 and the end 15 is cut to 12, giving [5, 12).
// For an absent player, index -1, the same limits give [0, 4). The clamps keep both ends inside
// the ranking, but the end may still not lie past the start; GetRandomProfile then finds no
// candidate and a bot is used.
std::pair<int, int> TeamDataFactory::LeagueWindow(int playerIndex, int count) {
  const auto& config = Models::GameConfig::Instance();
  const int start = std::clamp(playerIndex - config.VsUpperLimit.Get(), 0, std::max(count - 1, 0));
  const int end = std::clamp(playerIndex - config.VsLowerLimit.Get(), 0, count);
  return {start, end};
}

// Nationality is written up to three times and the last writer wins: the saved region first, then
// the Regional board's region when that board exists, then the config's code under a custom
// lineup. Keep that order when adding a source.
Models::TeamData TeamDataFactory::GetPlayerTeamData() {
  Models::TeamData team;
  if (auto* customization = CustomizationController::Instance()) {
    team.UniformData =
        customization->GetCustomizationItem<Models::UniformItemData>(Models::PlayerData::CurrentUniform());
    team.HatData = customization->GetCustomizationItem<Models::HatItemData>(Models::PlayerData::CurrentHat());
    team.BallData = customization->GetCustomizationItem<Models::BallItemData>(Models::PlayerData::CurrentBall());
  }
  if (team.UniformData != nullptr) team.PlayerBodyPrefab = team.UniformData->BodyPrefab;
  // The hat the player wears is owned, also when the stored id fell back to the first hat.
  if (team.HatData != nullptr)
    if (auto* customization = CustomizationController::Instance()) customization->UnlockItem(*team.HatData);
  team.Name = Models::PlayerData::PlayerName();
  team.Level = Models::PlayerData::Level();
  team.TeamUpgrades = Controllers::UpgradeController::GetPlayerUpgrades();
  team.Nationality = Models::PlayerData::PlayerRegion();
  if (auto* leaderboards = Controllers::LeaderboardController::Instance()) {
    // Ranks count from 1 while indices count from 0; a player absent from the board has index -1
    // and so gets rank 0.
    if (leaderboards->IsInitialized())
      if (const auto* league = leaderboards->GetLeaderboardByMode(static_cast<uint32_t>(LeaderboardModes::League)))
        team.Rank = league->GetPlayerIndexById(Qelvane::Plugins::QelGameMaster::QelGm::PlayerId()) + 1;
    if (const auto* regional = leaderboards->GetLeaderboardByMode(static_cast<uint32_t>(LeaderboardModes::Regional)))
      team.Nationality = regional->Data().Region;
  }
  team.EquippedSet = Controllers::SetController::GetPlayerSet();
  const auto& config = Models::GameConfig::Instance();
  if (config.UseCustomLineup) team.Nationality = config.PlayerCountryCode;
  return team;
}

void TeamDataFactory::SetCustomizationAndNationality(Models::TeamData& team) {
  if (auto* customization = CustomizationController::Instance()) {
    team.HatData = customization->GetRandomCustomizationItem<Models::HatItemData>();
    team.BallData = customization->GetRandomCustomizationItem<Models::BallItemData>();
    team.UniformData = customization->GetRandomCustomizationItem<Models::UniformItemData>();
  }
  // Handed to the name draw and turned into the flag code only afterwards, so the two steps must
  // stay in this order. Without a name controller this default supplies the flag and the name is
  // left as it was.
  Models::Nationality nationality = Models::Nationality::UnitedStates;
  if (auto* names = Controllers::NameController::Instance())
    team.Name = engine::TextCase::ToUpper(names->GetRandomPlayerName(nationality));
  team.Nationality = CountryCode(nationality);
}

Models::TeamData TeamDataFactory::GetRandomTeamData() {
  Models::TeamData team;
  SetCustomizationAndNationality(team);
  // The saved level may stand at either end of its range, so the bot's window is held inside it.
  const int level = Models::PlayerData::Level();
  // The upper end of the draw is exclusive: level 10 gives Range(7, 13), so a bot of level 7 to
  // 12. At level 2 the range starts at -1, and max lifts any draw below 1 to 1.
  team.Level = std::max(1, engine::Random::Global().Range(SaturatingAdd(level, LowestBotLevelOffset),
                                                          SaturatingAdd(level, BotLevelOffsetsAbove)));
  auto* customization = CustomizationController::Instance();
  if (customization != nullptr) team.PlayerBodyPrefab = BotBody(*customization);
  team.TeamUpgrades = Controllers::UpgradeController::GetPlayerUpgrades();
  Log.Debug("Get random team data -> TeamName " + team.Name);
  const auto& config = Models::GameConfig::Instance();
  if (config.UseCustomLineup) {
    team.Name = config.OpponentName;
    if (customization != nullptr) {
      team.UniformData = customization->GetCustomizationItem<Models::UniformItemData>(config.UniformId);
      team.HatData = customization->GetCustomizationItem<Models::HatItemData>(config.HatId);
    }
    team.Nationality = config.CountryCode;
  }
  // Taken after the lineup override, so the set is chosen from the finished outfit rather than
  // from the one drawn first.
  team.EquippedSet = Controllers::SetController::GetTeamSet(team);
  team.IsLeaderboardPlayer = false;
  return team;
}

Models::TeamData TeamDataFactory::GetRandomTeamFromLeagueRankingInRange() {
  const auto* league = RankedLeague();
  if (league == nullptr) return GetRandomTeamData();
  const int index = league->GetPlayerIndexById(Qelvane::Plugins::QelGameMaster::QelGm::PlayerId());
  // The window is computed on the ranking's current size; GetRandomTeamInRange fetches the board
  // again and bounds the places once more.
  const auto [start, end] = LeagueWindow(index, static_cast<int>(league->RankingData()->Players.size()));
  return GetRandomTeamInRange(start, end);
}

Models::TeamData TeamDataFactory::GetRandomTeamInRange(int startIndex, int endIndex) {
  // Fewer players than that make too small a league to stand for.
  constexpr size_t kSmallestRanking = 6;
  const auto* league = RankedLeague();
  if (league == nullptr || league->RankingData()->Players.size() < kSmallestRanking) return GetRandomTeamData();
  // Null when the window is empty or holds nobody but the player and the last opponent.
  const Models::PlayerProfile* profile = GetRandomProfile(*league, startIndex, endIndex);
  if (profile == nullptr) return GetRandomTeamData();
  Log.Debug("Using profile " + std::to_string(profile->PlayerID()) + " - " + profile->playerName +
            " to derive team data...");
  Models::TeamData team;
  team.PlayerId = profile->PlayerID();
  const CustomizationController* customization = CustomizationController::Instance();
  // Places 0, 1 and 2 of the profile's items are hat, uniform and ball. Each falls back on its
  // own, so one bad id randomizes that item and leaves the others as the profile has them.
  team.HatData = ProfileItem<Models::HatItemData>(customization, *profile, 0, "hat", "Hat");
  team.UniformData = ProfileItem<Models::UniformItemData>(customization, *profile, 1, "uniform", "Uniform");
  team.BallData = ProfileItem<Models::BallItemData>(customization, *profile, 2, "ball", "Ball");
  team.Name = profile->playerName;
  team.Rank = league->GetPlayerIndexById(profile->PlayerID()) + 1;
  team.Level = profile->playerLevel;
  team.Nationality = profile->region;
  if (customization != nullptr) team.PlayerBodyPrefab = BotBody(*customization);
  team.IsLeaderboardPlayer = true;
  const auto& config = Models::GameConfig::Instance();
  // Mock upgrades replace the profile's own even when no custom lineup is in use; the two switches
  // are independent.
  team.TeamUpgrades = config.UseMockUpgrades ? config.MockUpgrades : profile->upgrades();
  if (config.UseCustomLineup) {
    team.Name = config.OpponentName;
    if (customization != nullptr) {
      team.UniformData = customization->GetCustomizationItem<Models::UniformItemData>(config.UniformId);
      team.HatData = customization->GetCustomizationItem<Models::HatItemData>(config.HatId);
    }
    team.Nationality = config.CountryCode;
  }
  return team;
}

// Collects the window's profiles, then draws and discards until one is allowed, so every eligible
// profile has the same chance. The result points into the leaderboard's ranking and must not be
// used after that ranking changes.
const Models::PlayerProfile* TeamDataFactory::GetRandomProfile(
    const Qelvane::Plugins::QelLeaderboard::Leaderboard& leaderboard, int startIndex, int endIndex) {
  const auto& players = leaderboard.RankingData()->Players;
  std::vector<const Models::PlayerProfile*> candidates;
  for (int i = std::max(startIndex, 0); i < endIndex && i < static_cast<int>(players.size()); ++i)
    candidates.push_back(&players[static_cast<size_t>(i)]);
  const int64_t self = Qelvane::Plugins::QelGameMaster::QelGm::PlayerId();
  const int64_t lastOpponent = Models::PlayerData::LastMatchedPlayerId();
  // Each rejected draw removes one candidate, so the loop ends after at most as many rounds as
  // there were candidates.
  while (!candidates.empty()) {
    const auto pick = static_cast<size_t>(engine::Random::Global().Range(0, static_cast<int>(candidates.size())));
    const Models::PlayerProfile* profile = candidates[pick];
    const std::string who = std::to_string(profile->PlayerID()) + " - " + profile->playerName;
    if (profile->PlayerID() != self && profile->PlayerID() != lastOpponent) {
      Log.Debug("Select player from league: " + who);
      return profile;
    }
    Log.Debug("Remove: " + who);
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
  }
  return nullptr;
}

}  // namespace Game::Scripts::Helpers
