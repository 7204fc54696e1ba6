#pragma once

#include <filesystem>
#include <memory>

namespace Game::Scripts::Models {
class VipItems;
}

namespace Game::Zintar::Content {

struct Catalogue;

/// Reads the VIP pack file of the content folder: {"regional": [{"key", "pack"}], "noneRegional": [{"key", "pack"}],
/// "restOfTheWorld": pack}, each pack {"packId", "region", "hat", "jersey", "ball", "bonuses": {"agility",
/// "strength", "shootingPower", "speed", "income"}, "thumbnail": sprite name} with item ids of the catalogue. None, with an error naming the
/// file, when the file does not read or has no rest-of-the-world pack; a pack without an id is logged and left out,
/// and so is an item id the catalogue lacks or an item that is not a piece of its pack.
std::shared_ptr<const ::Game::Scripts::Models::VipItems> LoadVipItems(const std::filesystem::path& relativePath,
                                                                      const Catalogue& catalogue);

}  // namespace Game::Zintar::Content
