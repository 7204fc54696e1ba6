#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "economy/PremiumPurchaseProductPack.h"
#include "economy/PremiumPurchaseProductPackMetadata.h"
#include "engine/ui/Sprite.h"
#include "flow/CustomizationsSet.h"

namespace Game::Scripts::Models {

class CustomizationItemData;
struct VipPackData;

/// The VIP shop's conversions of packs, bonuses and texts.
class Extensions {
 public:
  /// The picture of a product line from its type and id; none when there is none.
  using SpriteGetterDelegate = std::function<std::optional<engine::ui::Sprite>(const std::string& type,
                                                                               const std::string& id)>;

  /// The pack as the shop shows the equipment offer: one line per item with the item's icon, then a coin line of
  /// "psOfferCoin" coins pictured by spriteGetter("Coin", "") when a getter is given; id the pack id and price
  /// "psOfferPrice".
  static PremiumPurchaseProductPack ToProductPack(const VipPackData& data, const SpriteGetterDelegate& spriteGetter);
  /// The pack's lines as granted: the same lines as ToProductPack, but a coin line of 0 coins. The getter is not
  /// called.
  static PremiumPurchaseProductPackMetadata ToProductPackMetadata(const VipPackData& data,
                                                                  const SpriteGetterDelegate& spriteGetter);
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
