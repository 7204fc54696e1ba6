#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "flow/CustomizationsSet.h"

namespace Game::Scripts::Models {

class CustomizationItemData;

/// The VIP shop's conversions of packs, bonuses and texts.
class Extensions {
 public:
  /// The first bonus above 0 by its shop name, in the order agility, strength, shooting power, speed, income;
  /// ("Error", 0) when there is none.
  static std::pair<std::string, float> GetBonus(const Models::SetBonuses& bonuses);
  /// "Hat", "Uniform" or "Ball" for those kinds; none for every other kind.
  static std::optional<std::string> GetCustomizationType(const Models::CustomizationItemData& item);
  /// Whether the language code is one written right to left.
  static bool IsRTLLanguage(std::string_view languageCode);
  /// The text wrapped in a rich-text size tag, or left alone while the current language is right to left.
  static std::string FontSize(std::string_view text, int size);

 private:
  static constexpr std::string_view rtlLanguages_[] = {"ar", "he"};
};

}  // namespace Game::Scripts::Models
