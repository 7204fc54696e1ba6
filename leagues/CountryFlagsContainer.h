#pragma once

#include <map>
#include <string>

#include "engine/ui/Sprite.h"

namespace Game::Scripts::Models {

/// The authored country flags that league rows, team labels and in-match labels show, by two-letter country code.
class CountryFlagsContainer {
 public:
  /// The code an unknown nationality is written as.
  static constexpr const char* kUnknownCode = "NaN";

  /// Shown for a code without a flag of its own.
  engine::ui::Sprite DefaultFlag;
  /// The flags by country code.
  std::map<std::string, engine::ui::Sprite> Flags;

  /// The flag of the code; an empty code is logged and looked up as kUnknownCode, and a code without a flag gives
  /// DefaultFlag.
  const engine::ui::Sprite& GetFlag(const std::string& countryCode) const;
  /// A uniformly random code of the map; kUnknownCode, logged, when the map is empty.
  std::string GetRandomCountryCode() const;
};

}  // namespace Game::Scripts::Models
