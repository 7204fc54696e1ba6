#pragma once

#include <filesystem>
#include <memory>

namespace Game::Scripts::Models {
class LootData;
}

namespace Game::Zintar::Content {

struct Catalogue;

/// Reads the loot table file of the content folder: {"tiers": [{"tier", "lootables": [{"kind": "hat" | "jersey" |
/// "ball" | "stadium" | "coin", "grade": 0 Common | 1 Rare | 2 SuperRare, "item": an item id of the kind's catalogue,
/// and for coins "sprite" and "tier"}]}], "levelRanges": [{"start", "end", "tiers": [{"probability", "tier"}]}]},
/// in authored order. None, with an error naming the file, when the file does not read; a lootable of an unknown
/// kind or naming an item the catalogue lacks, and a range's tier the table lacks, are logged and left out.
std::shared_ptr<const ::Game::Scripts::Models::LootData> LoadLootData(const std::filesystem::path& relativePath,
                                                                      const Catalogue& catalogue);

}  // namespace Game::Zintar::Content
