#pragma once

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

namespace Game::Scripts::Models {

class UniformItemData;
class BallItemData;
class HatItemData;

/// The bonuses a full outfit set gives.
struct SetBonuses {
  float AgilityBonus = 0.0f;
  float StrengthBonus = 0.0f;
  float ShootingPowerBonus = 0.0f;
  float SpeedBonus = 0.0f;
  float IncomeBonus = 0.0f;

  /// Equal when all five bonuses are.
  friend bool operator==(const SetBonuses&, const SetBonuses&) = default;
};

/// The outfit set a shooter wears: the pack id when the items form a full set, the items and the set's
/// bonuses. The empty set has no name, no items and zero bonuses.
struct CustomizationsSet {
  /// The empty set.
  CustomizationsSet() = default;
  /// Stores the five members unchanged.
  CustomizationsSet(std::string setName, std::shared_ptr<const UniformItemData> uniform,
                    std::shared_ptr<const BallItemData> ball, std::shared_ptr<const HatItemData> hat,
                    Models::SetBonuses setBonuses)
      : SetName(std::move(setName)),
        Uniform(std::move(uniform)),
        Ball(std::move(ball)),
        Hat(std::move(hat)),
        SetBonuses(setBonuses) {}

  /// The pack id; empty when the items form no set.
  std::string SetName;
  /// The worn jersey.
  std::shared_ptr<const UniformItemData> Uniform;
  /// The ball; none in a bot's set.
  std::shared_ptr<const BallItemData> Ball;
  /// The worn hat.
  std::shared_ptr<const HatItemData> Hat;
  /// The set's bonuses; zero when no full set is worn.
  Models::SetBonuses SetBonuses;

  /// Whether the set is named, that is the items form a full set; a name of blanks counts as none.
  bool IsNamed() const {
    return !std::all_of(SetName.begin(), SetName.end(),
                        [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
  }

  /// Field by field: the name by content, the items by identity, the bonuses by value.
  friend bool operator==(const CustomizationsSet&, const CustomizationsSet&) = default;
};

}  // namespace Game::Scripts::Models
