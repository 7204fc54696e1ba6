#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "core/models/PlayerProfile.h"
#include "economy/GameUpgrades.h"
#include "engine/json/Record.h"
#include "framework/utility/serialization/ObjectMapper.h"

namespace Qelvane::Plugins::QelLeaderboard {

/// A player's profile to the compact JSON text the leaderboard backend keeps about the player (sent as
/// "lbPlayerData" and "playerData"): region, name, level, worn items and upgrade levels, never the id, rank or
/// score.
class PlayerDTOMapper final
    : public Utility::Serialization::ObjectMapper<Game::Scripts::Models::PlayerProfile, std::string> {
 public:
  /// The profile text's record, members in the order they are written.
  class PlayerData {
   public:
    PlayerData() = default;
    /// A record of the given content.
    PlayerData(std::string region, std::string playerName, int playerLevel,
               std::vector<Game::Scripts::Models::PlayerProfile::Item> items,
               Game::Scripts::Models::GameUpgrades upgrades);

    /// Two-letter country code, or "NaN".
    const std::string& Region() const { return region; }
    /// Display name.
    const std::string& PlayerName() const { return playerName; }
    /// Player level.
    int PlayerLevel() const { return playerLevel; }
    /// The worn items.
    const std::vector<Game::Scripts::Models::PlayerProfile::Item>& Items() const { return items; }
    /// Upgrade levels.
    const Game::Scripts::Models::GameUpgrades& Upgrades() const { return upg; }

    /// The JSON members, in order.
    static constexpr auto JsonFields() {
      using engine::json::Field;
      return std::tuple{Field("region", &PlayerData::region), Field("playerName", &PlayerData::playerName),
                        Field("playerLevel", &PlayerData::playerLevel), Field("items", &PlayerData::items),
                        Field("upg", &PlayerData::upg)};
    }

   private:
    std::string region;
    std::string playerName;
    int playerLevel = 0;
    std::vector<Game::Scripts::Models::PlayerProfile::Item> items;
    Game::Scripts::Models::GameUpgrades upg;
  };

  /// The profile's compact JSON text.
  std::string Map(const Game::Scripts::Models::PlayerProfile& source) const override;
};

}  // namespace Qelvane::Plugins::QelLeaderboard
