/*
 * Turns a VIP pack into the two shapes the shop works with, one with pictures for display and one
 * with bare lines for granting, and holds small helpers for bonus names, item types and text size.
 * Both conversions build their item lines through ItemLine, which takes the type from
 * GetCustomizationType, so shown and granted lines agree on id, type and count. Prices come from
 * the game config at the time of the call, and nothing is kept between calls.
 */
#include "economy/Extensions.h"

#include <algorithm>

#include "core/config/GameConfig.h"
#include "economy/CustomizationItemData.h"
#include "economy/VipPackData.h"
#include "engine/localization/Localization.h"

namespace Game::Scripts::Models {

namespace {

/// The line of one pack item: its id as decimal text, its kind's shop type and one piece.
PremiumProductMetadata ItemLine(const CustomizationItemData& item) {
  // A kind other than hat, jersey or ball still gets a line, with none as its type.
  return {std::to_string(item.Id), Extensions::GetCustomizationType(item), 1};
}

}  // namespace

PremiumPurchaseProductPack Extensions::ToProductPack(const VipPackData& data,
                                                     const SpriteGetterDelegate& spriteGetter) {
  const GameConfig& config = GameConfig::Instance();
  PremiumPurchaseProductPack pack;
  for (const auto& item : data.Customizations)
    if (item != nullptr) pack.Products.push_back({ItemLine(*item), item->Icon, std::nullopt});
  // Calling an empty std::function throws, so without a getter the coin line goes out with no
  // picture.
  pack.Products.push_back({{"", "Coin", config.PSOfferCoin.Get()},
                           spriteGetter ? spriteGetter("Coin", "") : std::nullopt, std::nullopt});
  pack.id = data.PackId;
  pack.price = config.PSOfferPrice.Get();
  return pack;
}

PremiumPurchaseProductPackMetadata Extensions::ToProductPackMetadata(const VipPackData& data,
                                                                     const SpriteGetterDelegate&) {
  PremiumPurchaseProductPackMetadata pack;
  for (const auto& item : data.Customizations)
    if (item != nullptr) pack.products.push_back(ItemLine(*item));
  // A pack taken on its own grants no coins; the equipment offer sets its coins itself.
  pack.products.push_back({"", "Coin", 0});
  pack.id = data.PackId;
  pack.price = GameConfig::Instance().PSOfferPrice.Get();
  return pack;
}

std::pair<std::string, float> Extensions::GetBonus(const Models::SetBonuses& bonuses) {
  const std::pair<const char*, float> ordered[] = {{"AgilityBonus", bonuses.AgilityBonus},
                                                   {"StrengthBonus", bonuses.StrengthBonus},
                                                   {"ShootBonus", bonuses.ShootingPowerBonus},
                                                   {"SpeedBonus", bonuses.SpeedBonus},
                                                   {"IncomeBonus", bonuses.IncomeBonus}};
  // With agility 0, strength 0.1 and speed 0.3 the result is ("StrengthBonus", 0.1); a negative
  // bonus is passed over like a zero.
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
  // The whole code must match an entry, so "ar" is found but "ar-EG" is not.
  return std::find(std::begin(rtlLanguages_), std::end(rtlLanguages_), languageCode) != std::end(rtlLanguages_);
}

std::string Extensions::FontSize(std::string_view text, int size) {
  // The language is read at the call, so a string built earlier does not follow a later language
  // change.
  if (IsRTLLanguage(engine::Localization::Current().CurrentLanguageCode())) return std::string(text);
  return "<size=" + std::to_string(size) + ">" + std::string(text) + "</size>";
}

}  // namespace Game::Scripts::Models
