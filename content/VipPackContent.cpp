/*
 * Reads the VIP pack file into plain records and turns them into packs whose pieces are the
 * catalogue's own items. LoadVipItems reads the file, builds the fallback pack first and then the
 * two keyed lists, all through MakePack. A bad piece or a keyed pack without an id is logged and
 * dropped, while an unreadable file or a missing fallback pack makes the whole load return null.
 */
#include "content/VipPackContent.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/CatalogueContent.h"
#include "content/ContentJson.h"
#include "economy/CustomizationController.h"
#include "economy/CustomizationItemData.h"
#include "economy/VipItems.h"

namespace Game::Zintar::Content {
namespace {

namespace Models = ::Game::Scripts::Models;

/// Native size of a pack's picture on the shop's offer and the pack cards.
constexpr engine::ui::Vector2 kThumbnailSize{256.0f, 256.0f};
using ::Game::Scripts::Controllers::CustomizationItemCollection;

struct BonusEntry {
  float Agility = 0.0f;
  float Strength = 0.0f;
  float ShootingPower = 0.0f;
  float Speed = 0.0f;
  float Income = 0.0f;
  // Ties each JSON key to the member it fills; a new member needs an entry here to be read from
  // the file.
  static constexpr auto JsonFields() {
    using engine::json::Field;
    return std::tuple{Field("agility", &BonusEntry::Agility), Field("strength", &BonusEntry::Strength),
                      Field("shootingPower", &BonusEntry::ShootingPower), Field("speed", &BonusEntry::Speed),
                      Field("income", &BonusEntry::Income)};
  }
};

struct PackEntry {
  std::string PackId;
  std::string Region;
  // The -1 is looked up like any other id, so a piece left at it is logged and dropped unless the
  // catalogue has an item with that id.
  int Hat = -1;
  int Jersey = -1;
  int Ball = -1;
  BonusEntry Bonuses;
  std::string Thumbnail;
  static constexpr auto JsonFields() {
    using engine::json::Field;
    return std::tuple{Field("packId", &PackEntry::PackId), Field("region", &PackEntry::Region),
                      Field("hat", &PackEntry::Hat),       Field("jersey", &PackEntry::Jersey),
                      Field("ball", &PackEntry::Ball),     Field("bonuses", &PackEntry::Bonuses),
                      Field("thumbnail", &PackEntry::Thumbnail)};
  }
};

struct KeyedPackEntry {
  std::string Key;
  PackEntry Pack;
  static constexpr auto JsonFields() {
    return std::tuple{engine::json::Field("key", &KeyedPackEntry::Key), engine::json::Field("pack", &KeyedPackEntry::Pack)};
  }
};

struct VipPackFile {
  std::vector<KeyedPackEntry> Regional;
  std::vector<KeyedPackEntry> NoneRegional;
  // Optional, so that a file without this pack can be told from one that has it.
  std::optional<PackEntry> RestOfTheWorld;
  static constexpr auto JsonFields() {
    using engine::json::Field;
    return std::tuple{Field("regional", &VipPackFile::Regional), Field("noneRegional", &VipPackFile::NoneRegional),
                      Field("restOfTheWorld", &VipPackFile::RestOfTheWorld)};
  }
};

/// Builds one pack from the catalogue's items; none, logged, for a pack without an id.
std::shared_ptr<const Models::VipPackData> MakePack(const PackEntry& entry, const Catalogue& catalogue,
                                                    const std::string& fileName) {
  if (entry.PackId.empty()) {
    engine::Log::Error("A pack of " + fileName + " has no \"packId\"; it is left out.");
    return nullptr;
  }
  auto pack = std::make_shared<Models::VipPackData>();
  pack->PackId = entry.PackId;
  pack->Region = entry.Region;
  // The values are placed by position, not by name. All five are floats, so swapping two would
  // still compile and give the pack the wrong bonuses.
  pack->SetBonuses = {entry.Bonuses.Agility, entry.Bonuses.Strength, entry.Bonuses.ShootingPower,
                      entry.Bonuses.Speed, entry.Bonuses.Income};
  if (!entry.Thumbnail.empty()) pack->Thumbnail = engine::ui::Sprite{entry.Thumbnail, kThumbnailSize};
  // The loop reads these collections without a null test, so all three must be set in the
  // catalogue. The order here is also the order of the pack's pieces: hat, jersey, ball.
  const std::pair<const CustomizationItemCollection*, int> pieces[] = {
      {catalogue.Hats.get(), entry.Hat}, {catalogue.Uniforms.get(), entry.Jersey}, {catalogue.Balls.get(), entry.Ball}};
  for (const auto& [collection, id] : pieces) {
    // The search does not stop at the first match, so if two items share an id the later one is
    // taken.
    std::shared_ptr<const Models::CustomizationItemData> found;
    for (const auto& item : collection->Items)
      if (item->Id == id) found = item;
    // The item must also name this pack as its set: a hat that exists but belongs to another pack
    // is refused. The pack itself is kept with the pieces that pass, so it can end up with fewer
    // than three, or none.
    if (found == nullptr || found->SetPieceOf != entry.PackId) {
      engine::Log::Error("The pack " + entry.PackId + " of " + fileName + " names the " + collection->Category + " " +
                         std::to_string(id) + ", which " + (found == nullptr ? "is not in the catalogue" :
                                                             "is not a piece of the pack") + "; it is left out.");
      continue;
    }
    pack->Customizations.push_back(std::move(found));
  }
  return pack;
}

// Keeps the file's order and does not merge repeated keys; packs that MakePack refuses are
// skipped.
std::vector<Models::VipItems::PackEntry> MakeKeyedPacks(const std::vector<KeyedPackEntry>& entries,
                                                        const Catalogue& catalogue, const std::string& fileName) {
  std::vector<Models::VipItems::PackEntry> packs;
  for (const KeyedPackEntry& entry : entries)
    if (auto pack = MakePack(entry.Pack, catalogue, fileName)) packs.emplace_back(entry.Key, std::move(pack));
  return packs;
}

}  // namespace

std::shared_ptr<const Models::VipItems> LoadVipItems(const std::filesystem::path& relativePath,
                                                     const Catalogue& catalogue) {
  const std::string fileName = relativePath.string();
  std::optional<VipPackFile> file = ReadContentRecord<VipPackFile>(relativePath);
  if (!file) return nullptr;
  auto items = std::make_shared<Models::VipItems>();
  if (file->RestOfTheWorld) items->RestOfTheWorld = MakePack(*file->RestOfTheWorld, catalogue, fileName);
  // Catches both a file without this pack and one whose pack has no id, since MakePack returns
  // null for the latter.
  if (items->RestOfTheWorld == nullptr) {
    engine::Log::Error("The VIP pack file " + fileName + " has no rest-of-the-world pack, which every region falls "
                       "back to.");
    return nullptr;
  }
  // Built only after the fallback is known to exist, so a file refused above logs nothing about
  // its keyed packs.
  items->RegionalDictionary = MakeKeyedPacks(file->Regional, catalogue, fileName);
  items->NoneRegionalDictionary = MakeKeyedPacks(file->NoneRegional, catalogue, fileName);
  return items;
}

}  // namespace Game::Zintar::Content
