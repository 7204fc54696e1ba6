#include "gameplay/helpers/TeamDataFactory.h"

#include <algorithm>
#include <array>

#include "core/config/GameConfig.h"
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

std::shared_ptr<const engine::Template> BotBody(const CustomizationController& customization) {
  const auto body = customization.GetCustomizationItem<Models::BodyItemData>(0);
  return body != nullptr ? body->Body : nullptr;
}

}  // namespace

std::string TeamDataFactory::CountryCode(Models::Nationality nationality) {
  static constexpr std::array<const char*, Models::NationalityCount> codes = {
      "BR", "CN", "FI", "FR", "DE",  "IL", "IT",  "JP", "MX", "NL",
      "PL", "PT", "RU", "AE", "NaN", "ES", "NaN", "TR", "GB", "US"};
  const int index = static_cast<int>(nationality);
  if (index < 0 || index >= Models::NationalityCount) return "NaN";
  return codes[index];
}

std::pair<int, int> TeamDataFactory::LeagueWindow(int playerIndex, int count) {
  const auto& config = Models::GameConfig::Instance();
  const int start = std::clamp(playerIndex - config.VsUpperLimit.Get(), 0, std::max(count - 1, 0));
  const int end = std::clamp(playerIndex - config.VsLowerLimit.Get(), 0, count);
  return {start, end};
}

Models::TeamData TeamDataFactory::GetPlayerTeamData() {
  Models::TeamData team;
  if (auto* customization = CustomizationController::Instance()) {
    team.UniformData =
        customization->GetCustomizationItem<Models::UniformItemData>(Models::PlayerData::CurrentUniform());
    team.HatData = customization->GetCustomizationItem<Models::HatItemData>(Models::PlayerData::CurrentHat());
    team.BallData = customization->GetCustomizationItem<Models::BallItemData>(Models::PlayerData::CurrentBall());
  }
  if (team.UniformData != nullptr) team.PlayerBodyPrefab = team.UniformData->BodyPrefab;
  if (team.HatData != nullptr && !Models::PlayerData::UnlockedHats().Contains(team.HatData->Id))
    Models::PlayerData::UnlockedHats().Add(team.HatData->Id);
  team.Name = Models::PlayerData::PlayerName();
  team.Level = Models::PlayerData::Level();
  team.TeamUpgrades = Controllers::UpgradeController::GetPlayerUpgrades();
  team.Nationality = Models::PlayerData::PlayerRegion();
  if (auto* leaderboards = Controllers::LeaderboardController::Instance())
    if (const auto* regional = leaderboards->GetLeaderboardByMode(static_cast<uint32_t>(LeaderboardModes::Regional)))
      team.Nationality = regional->Data().Region;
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
  team.EquippedSet = Controllers::SetController::GetTeamSet(team);
  team.IsLeaderboardPlayer = false;
  return team;
}

Models::TeamData TeamDataFactory::GetRandomTeamFromLeagueRankingInRange() {
  // The league boards the client holds carry no ranking list, so there is no league player to stand for yet.
  return GetRandomTeamData();
}

}  // namespace Game::Scripts::Helpers
