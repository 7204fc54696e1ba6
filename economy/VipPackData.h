#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Sprite.h"
#include "flow/CustomizationsSet.h"

namespace Game::Scripts::Models {

class CustomizationItemData;

/// An authored VIP pack: a hat, a jersey and a ball that form a set, with the set's bonuses.
struct VipPackData {
  /// The pack's id; also its product id and the value kept in "UnlockedPacks" and "CurrentPack".
  std::string PackId;
  /// The region the pack is made for (descriptive).
  std::string Region;
  /// What the complete set grants.
  Models::SetBonuses SetBonuses;
  /// The pack's items.
  std::vector<std::shared_ptr<const CustomizationItemData>> Customizations;
  /// The pack's picture; none when the content gives it none.
  std::optional<engine::ui::Sprite> Thumbnail;

  /// The price a pack card shows: the "psPackDefaultPrice" setting.
  static float DefaultPrice();
};

}  // namespace Game::Scripts::Models
