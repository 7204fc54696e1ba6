#include "economy/Extensions.h"

#include <algorithm>

#include "economy/CustomizationItemData.h"
#include "engine/localization/Localization.h"

namespace Game::Scripts::Models {

std::pair<std::string, float> Extensions::GetBonus(const Models::SetBonuses& bonuses) {
  const std::pair<const char*, float> ordered[] = {{"AgilityBonus", bonuses.AgilityBonus},
                                                   {"StrengthBonus", bonuses.StrengthBonus},
                                                   {"ShootBonus", bonuses.ShootingPowerBonus},
                                                   {"SpeedBonus", bonuses.SpeedBonus},
                                                   {"IncomeBonus", bonuses.IncomeBonus}};
  for (const auto& [name, value] : ordered)
    if (value > 0.0f) return {name, value};
  return {"Error", 0.0f};
}

std::optional<std::string> Extensions::GetCustomizationType(const Models::CustomizationItemData& item) {
  switch (item.ItemType) {
    case Models::CustomizationTypes::Hat: return "Hat";
    case Models::CustomizationTypes::Jersey: return "Uniform";
    case Models::CustomizationTypes::Ball: return "Ball";
    default: return std::nullopt;
  }
}

bool Extensions::IsRTLLanguage(std::string_view languageCode) {
  return std::find(std::begin(rtlLanguages_), std::end(rtlLanguages_), languageCode) != std::end(rtlLanguages_);
}

std::string Extensions::FontSize(std::string_view text, int size) {
  if (IsRTLLanguage(engine::Localization::Current().CurrentLanguageCode())) return std::string(text);
  return "<size=" + std::to_string(size) + ">" + std::string(text) + "</size>";
}

}  // namespace Game::Scripts::Models
