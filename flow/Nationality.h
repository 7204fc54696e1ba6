#pragma once

#include <optional>
#include <string_view>

namespace Game::Scripts::Models {

/// The bots' nationalities, in the name database's order.
enum class Nationality {
  Brazil = 0,
  China = 1,
  Finland = 2,
  France = 3,
  Germany = 4,
  Israel = 5,
  Italy = 6,
  Japan = 7,
  Mexico = 8,
  Netherlands = 9,
  Poland = 10,
  Portugal = 11,
  Russia = 12,
  SaudiArabia = 13,
  SouthKorea = 14,
  Spain = 15,
  Thailand = 16,
  Turkey = 17,
  UnitedKingdom = 18,
  UnitedStates = 19,
};

/// How many Nationality values there are.
inline constexpr int NationalityCount = 20;

/// The value whose exact (case-sensitive) name is text, or nothing.
std::optional<Nationality> ParseNationality(std::string_view text);

}  // namespace Game::Scripts::Models
