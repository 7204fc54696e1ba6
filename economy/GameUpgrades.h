#pragma once

#include <tuple>

#include "engine/json/Record.h"

namespace Game::Scripts::Models {

/// The five upgrade levels of one player. The one-letter members are also the member names of the
/// "upg" object in the leaderboard profile.
class GameUpgrades {
 public:
  /// All five levels 0.
  GameUpgrades() = default;
  /// The five levels, in table order.
  GameUpgrades(int speedLevel, int shootingPowerLevel, int agilityLevel, int strengthLevel, int incomeLevel)
      : s(speedLevel), p(shootingPowerLevel), a(agilityLevel), h(strengthLevel), i(incomeLevel) {}

  /// Speed level.
  int SpeedLevel() const { return s; }
  /// Shooting-power level.
  int ShootingPowerLevel() const { return p; }
  /// Agility level.
  int AgilityLevel() const { return a; }
  /// Strength level.
  int StrengthLevel() const { return h; }
  /// Income level.
  int IncomeLevel() const { return i; }

  /// Equal when all five levels are.
  friend bool operator==(const GameUpgrades&, const GameUpgrades&) = default;

  /// The JSON members, in order.
  static constexpr auto JsonFields() {
    return std::tuple{engine::json::Field("s", &GameUpgrades::s), engine::json::Field("p", &GameUpgrades::p),
                      engine::json::Field("a", &GameUpgrades::a), engine::json::Field("h", &GameUpgrades::h),
                      engine::json::Field("i", &GameUpgrades::i)};
  }

 private:
  int s = 0;
  int p = 0;
  int a = 0;
  int h = 0;
  int i = 0;
};

}  // namespace Game::Scripts::Models
