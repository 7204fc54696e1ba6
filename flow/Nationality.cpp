/*
 * Turns a nationality's name into its enum value by a linear, exact search.
 */
#include "flow/Nationality.h"

#include <array>

namespace Game::Scripts::Models {

std::optional<Nationality> ParseNationality(std::string_view text) {
  // Position i stands for enum value i, so the order must follow the enum: "France" sits at index
  // 3, the value of Nationality::France.
  static constexpr std::array<std::string_view, NationalityCount> names = {
      "Brazil",     "China",  "Finland",     "France", "Germany",       "Israel",      "Italy",
      "Japan",      "Mexico", "Netherlands", "Poland", "Portugal",      "Russia",      "SaudiArabia",
      "SouthKorea", "Spain",  "Thailand",    "Turkey", "UnitedKingdom", "UnitedStates"};
  for (int i = 0; i < NationalityCount; ++i)
    if (names[i] == text) return static_cast<Nationality>(i);
  return std::nullopt;
}

}  // namespace Game::Scripts::Models
