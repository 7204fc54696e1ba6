#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "economy/GameUpgrades.h"
#include "engine/json/Record.h"

namespace Game::Scripts::Models {

/// One player as the leaderboard backend keeps it. The JSON text form holds the region, name, level, items and
/// upgrades; the id, rank and score travel beside it in a ranking row.
class PlayerProfile {
 public:
  /// A worn item: its kind (0 hat, 1 uniform, 2 ball) and catalogue id.
  struct Item {
    /// 0 hat, 1 uniform, 2 ball.
    int type = 0;
    /// The item's catalogue id.
    int id = 0;

    /// Equal when kind and id are.
    friend bool operator==(const Item&, const Item&) = default;
    /// The JSON members, in order.
    static constexpr auto JsonFields() {
      return std::tuple{engine::json::Field("type", &Item::type), engine::json::Field("id", &Item::id)};
    }
  };

  /// Every field at its zero value; the form a profile is read into.
  PlayerProfile() = default;
  /// A profile with the given content; id, rank and score 0.
  PlayerProfile(std::string region, std::string playerName, int playerLevel, std::vector<Item> items,
                GameUpgrades upgrades);

  /// Sets the three ranking fields.
  void SetData(int64_t id, uint32_t rank, uint32_t score);

  /// The backend's player id.
  int64_t PlayerID() const { return playerId; }
  /// 1-based place in a ranking list.
  uint32_t Rank() const { return rank; }
  /// Writes Rank.
  void SetRank(uint32_t value) { rank = value; }
  /// League score in that ranking.
  uint32_t Score() const { return score; }
  /// Writes Score.
  void SetScore(uint32_t value) { score = value; }
  /// A copy of the upgrade levels.
  GameUpgrades upgrades() const { return upg; }

  /// The backend's player id; 0 in the local player's own profile.
  int64_t playerId = 0;
  /// 1-based place in a ranking list; 0 when not from a ranking.
  uint32_t rank = 0;
  /// League score in that ranking; 0 when not from a ranking.
  uint32_t score = 0;
  /// Display name.
  std::string playerName;
  /// Two-letter country code, or "NaN" when unknown.
  std::string region;
  /// Player level.
  int playerLevel = 0;
  /// The worn items; the local player's profile holds hat, uniform and ball in that order.
  std::vector<Item> items;
  /// Upgrade levels.
  GameUpgrades upg;

  /// The members of the JSON text form, in order (id, rank and score are not part of it).
  static constexpr auto JsonFields() {
    return std::tuple{engine::json::Field("region", &PlayerProfile::region),
                      engine::json::Field("playerName", &PlayerProfile::playerName),
                      engine::json::Field("playerLevel", &PlayerProfile::playerLevel),
                      engine::json::Field("items", &PlayerProfile::items),
                      engine::json::Field("upg", &PlayerProfile::upg)};
  }
};

}  // namespace Game::Scripts::Models
