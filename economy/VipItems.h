#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "economy/VipPackData.h"

namespace Game::Scripts::Models {

/// The VIP pack catalogue: packs of particular regions keyed by region code, packs offered in every region keyed
/// by a name, and the pack of every region without one of its own. Both maps keep their authored order.
class VipItems {
 public:
  using PackEntry = std::pair<std::string, std::shared_ptr<const VipPackData>>;

  /// Packs by region code, in authored order.
  std::vector<PackEntry> RegionalDictionary;
  /// Packs offered everywhere, by key, in authored order.
  std::vector<PackEntry> NoneRegionalDictionary;
  /// The pack of every region that has none.
  std::shared_ptr<const VipPackData> RestOfTheWorld;

  /// Every pack of the catalogue: the packs offered everywhere, the primary region's pack, the other regions' packs
  /// and last the rest-of-the-world pack.
  std::vector<std::shared_ptr<const VipPackData>> GetVipItems(const std::string& primaryRegion) const;
  /// The pack of the region; the rest-of-the-world pack for a blank region or one without a pack.
  std::shared_ptr<const VipPackData> GetRegionalItem(const std::string& region) const;
  /// The regional pack of that pack id, else the pack offered everywhere under that key, else the rest-of-the-world
  /// pack when it has that id; none otherwise.
  std::shared_ptr<const VipPackData> GetVipItemById(const std::string& id) const;
};

}  // namespace Game::Scripts::Models
