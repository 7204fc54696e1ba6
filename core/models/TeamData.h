#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "economy/GameUpgrades.h"
#include "flow/CustomizationsSet.h"

namespace engine {
class Template;
}

namespace Game::Scripts::Models {

class UniformItemData;
class HatItemData;
class BallItemData;

/// One side of a match: who the shooter is, how strong and how it is dressed. A value: copied on
/// assignment; a default record has every field at its zero value.
struct TeamData {
  /// Display name of the shooter.
  std::string Name;
  /// Level shown for the shooter.
  int Level = 0;
  /// 1-based place in the league table; 0 when not known.
  int Rank = 0;
  /// Backend id of a league player; 0 for the local player and random bots.
  int64_t PlayerId = 0;
  /// Two-letter country code that picks the flag; "NaN" when unknown.
  std::string Nationality;
  /// The five upgrade levels of this side.
  GameUpgrades TeamUpgrades;
  /// The shooter-body template the shooter is built from.
  std::shared_ptr<const engine::Template> PlayerBodyPrefab;
  /// Worn jersey.
  std::shared_ptr<const UniformItemData> UniformData;
  /// Worn hat.
  std::shared_ptr<const HatItemData> HatData;
  /// The ball it shoots.
  std::shared_ptr<const BallItemData> BallData;
  /// The outfit set it wears; empty when no full set is worn.
  CustomizationsSet EquippedSet;
  /// The side stands for a player of the league table.
  bool IsLeaderboardPlayer = false;

  /// Every field equal: texts by content, numbers by value, upgrades and set field by field, templates and
  /// items by identity (two absent references are equal).
  friend bool operator==(const TeamData&, const TeamData&) = default;
};

}  // namespace Game::Scripts::Models
