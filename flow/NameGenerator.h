#pragma once

#include <string>

namespace Game::Scripts::Helpers {

/// Makes the player's default display name from two built-in word tables.
class NameGenerator {
 public:
  /// A word, a second word that keeps the two shorter than maxLength, and sometimes a number from 10
  /// to 98; drawn with the engine's random generator and returned in the tables' letter case.
  static std::string GenerateName(int maxLength);
};

}  // namespace Game::Scripts::Helpers
