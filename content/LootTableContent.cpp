/*
 * Turns a loot table file into loot data in two steps: the JSON is read into plain records shaped
 * like the file, and these are then converted. Tiers are converted before level ranges, because a
 * range's steps are checked against the tiers already in the table. Lootables that stand for an
 * item look it up in the caller's catalogue and share it. An entry that cannot be resolved is
 * logged and dropped, while a file that does not read yields null.
 */
#include "content/LootTableContent.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/CatalogueContent.h"
#include "content/ContentJson.h"
#include "economy/CustomizationController.h"
#include "economy/CustomizationItemData.h"
#include "economy/LootData.h"

namespace Game::Zintar::Content {
namespace {

namespace Models = ::Game::Scripts::Models;
using ::Game::Scripts::Controllers::CustomizationItemCollection;

// One record serves every kind: Item counts only for the kinds looked up in the catalogue, Sprite
// and Tier only for coins.
struct LootableEntry {
  std::string Kind;
  Models::LootGrade Grade = Models::LootGrade::Common;
  int Item = -1;
  std::string Sprite;
  int Tier = 0;
  static constexpr auto JsonFields() {
    using engine::json::Field;
    return std::tuple{Field("kind", &LootableEntry::Kind), Field("grade", &LootableEntry::Grade),
                      Field("item", &LootableEntry::Item), Field("sprite", &LootableEntry::Sprite),
                      Field("tier", &LootableEntry::Tier)};
  }
};

struct TierFileEntry {
  int Tier = 0;
  std::vector<LootableEntry> Lootables;
  static constexpr auto JsonFields() {
    return std::tuple{engine::json::Field("tier", &TierFileEntry::Tier),
                      engine::json::Field("lootables", &TierFileEntry::Lootables)};
  }
};

struct ThresholdEntry {
  float Probability = 0.0f;
  int Tier = 0;
  static constexpr auto JsonFields() {
    return std::tuple{engine::json::Field("probability", &ThresholdEntry::Probability),
                      engine::json::Field("tier", &ThresholdEntry::Tier)};
  }
};

// Start and End are handed on as read; only the tiers named in the steps are checked on loading.
struct RangeEntry {
  int Start = 0;
  int End = 0;
  std::vector<ThresholdEntry> Tiers;
  static constexpr auto JsonFields() {
    using engine::json::Field;
    return std::tuple{Field("start", &RangeEntry::Start), Field("end", &RangeEntry::End),
                      Field("tiers", &RangeEntry::Tiers)};
  }
};

struct LootTableFile {
  std::vector<TierFileEntry> Tiers;
  std::vector<RangeEntry> LevelRanges;
  static constexpr auto JsonFields() {
    return std::tuple{engine::json::Field("tiers", &LootTableFile::Tiers),
                      engine::json::Field("levelRanges", &LootTableFile::LevelRanges)};
  }
};

/// The item of the catalogue with the id; null when it has none.
std::shared_ptr<const Models::CustomizationItemData> FindItem(const CustomizationItemCollection* collection, int id) {
  // A catalogue without this collection is treated like one without the item, so the caller logs
  // both cases the same way.
  if (collection == nullptr) return nullptr;
  // Null entries are skipped, and the first match wins if two items have the same id.
  for (const auto& item : collection->Items)
    if (item != nullptr && item->Id == id) return item;
  return nullptr;
}

// T picks the lootable class; each is built from the grade and the shared item, so one body serves
// the four item kinds.
template <class T>
std::shared_ptr<const Models::Lootable> ItemLootable(const LootableEntry& entry,
                                                     const CustomizationItemCollection* collection,
                                                     const std::string& fileName) {
  auto item = FindItem(collection, entry.Item);
  if (item == nullptr) {
    engine::Log::Error("A " + entry.Kind + " lootable of " + fileName + " names the item " +
                       std::to_string(entry.Item) + ", which the catalogue lacks; it is left out.");
    return nullptr;
  }
  return std::make_shared<const T>(entry.Grade, std::move(item));
}

// Kinds are compared exactly, including case. The words in the file differ from some class names:
// "jersey" makes a LootableUniform and "stadium" a LootableField.
std::shared_ptr<const Models::Lootable> MakeLootable(const LootableEntry& entry, const Catalogue& catalogue,
                                                     const std::string& fileName) {
  if (entry.Kind == "hat") return ItemLootable<Models::LootableHat>(entry, catalogue.Hats.get(), fileName);
  if (entry.Kind == "jersey") return ItemLootable<Models::LootableUniform>(entry, catalogue.Uniforms.get(), fileName);
  if (entry.Kind == "ball") return ItemLootable<Models::LootableBall>(entry, catalogue.Balls.get(), fileName);
  if (entry.Kind == "stadium") return ItemLootable<Models::LootableField>(entry, catalogue.Stadiums.get(), fileName);
  // Coins need no catalogue, so this branch cannot return null. The tier passed here is the coin's
  // own field, not the number of the loot tier that lists it.
  if (entry.Kind == "coin")
    return std::make_shared<const Models::LootableCoin>(entry.Grade, engine::ui::Sprite{entry.Sprite, {256.0f, 256.0f}},
                                                        entry.Tier);
  engine::Log::Error("A lootable of " + fileName + " is of the unknown kind \"" + entry.Kind + "\"; it is left out.");
  return nullptr;
}

}  // namespace

std::shared_ptr<const Models::LootData> LoadLootData(const std::filesystem::path& relativePath,
                                                     const Catalogue& catalogue) {
  const std::string fileName = relativePath.string();
  std::optional<LootTableFile> file = ReadContentRecord<LootTableFile>(relativePath);
  if (!file) return nullptr;
  auto data = std::make_shared<Models::LootData>();
  for (const TierFileEntry& tier : file->Tiers) {
    // Creates the tier even if all its lootables are then dropped, so a range may still name it. A
    // tier number that appears twice in the file gathers the lootables of both entries.
    Models::LootTierEntry& entry = data->_lootablesDictionary[tier.Tier];
    for (const LootableEntry& lootable : tier.Lootables)
      if (auto made = MakeLootable(lootable, catalogue, fileName)) entry.Lootables.push_back(std::move(made));
  }
  for (const RangeEntry& range : file->LevelRanges) {
    Models::LevelRangeTiers tiers{range.Start, range.End, {}};
    for (const ThresholdEntry& threshold : range.Tiers) {
      // Asked with contains, because indexing would add the missing tier to the table.
      if (!data->_lootablesDictionary.contains(threshold.Tier)) {
        engine::Log::Error("The level range " + std::to_string(range.Start) + " to " + std::to_string(range.End) +
                           " of " + fileName + " draws the tier " + std::to_string(threshold.Tier) +
                           ", which the table lacks; that step is left out.");
        continue;
      }
      // Steps keep the file's order and their own probabilities. If the middle one of 0.5, 0.8 and
      // 1.0 is dropped, 0.5 and 1.0 remain as they were.
      tiers.Tiers.push_back({threshold.Probability, threshold.Tier});
    }
    // The range is kept even when no step is left in it.
    data->_levelRangeTiers.push_back(std::move(tiers));
  }
  return data;
}

}  // namespace Game::Zintar::Content
