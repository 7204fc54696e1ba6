/*
 * Looks up packs in the catalogue by region or by id and lists them with the player's region up
 * front. The searches are linear and take the first match, so authored order decides between
 * duplicate keys.
 */
#include "economy/VipItems.h"

#include <algorithm>
#include <cctype>

namespace Game::Scripts::Models {
namespace {

bool IsBlank(const std::string& text) {
  // An empty text counts as blank. The cast is needed because isspace is undefined for negative
  // char values.
  return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

const VipItems::PackEntry* FindKey(const std::vector<VipItems::PackEntry>& entries, const std::string& key) {
  for (const auto& entry : entries)
    if (entry.first == key) return &entry;
  return nullptr;
}

}  // namespace

std::vector<std::shared_ptr<const VipPackData>> VipItems::GetVipItems(const std::string& primaryRegion) const {
  std::vector<std::shared_ptr<const VipPackData>> packs;
  for (const auto& [key, pack] : NoneRegionalDictionary) packs.push_back(pack);
  const PackEntry* primary = IsBlank(primaryRegion) ? nullptr : FindKey(RegionalDictionary, primaryRegion);
  if (primary != nullptr) packs.push_back(primary->second);
  // Comparing addresses skips exactly the entry already added. For regions A, B, C with primary B
  // the order is B, A, C.
  for (const auto& entry : RegionalDictionary)
    if (&entry != primary) packs.push_back(entry.second);
  packs.push_back(RestOfTheWorld);
  // Entries may hold no pack; those are removed so that callers get only real packs.
  std::erase(packs, nullptr);
  return packs;
}

std::shared_ptr<const VipPackData> VipItems::GetRegionalItem(const std::string& region) const {
  if (IsBlank(region)) return RestOfTheWorld;
  const PackEntry* entry = FindKey(RegionalDictionary, region);
  return entry != nullptr ? entry->second : RestOfTheWorld;
}

std::shared_ptr<const VipPackData> VipItems::GetVipItemById(const std::string& id) const {
  // Regional packs are matched by PackId, since their key is a region code.
  for (const auto& [key, pack] : RegionalDictionary)
    if (pack != nullptr && pack->PackId == id) return pack;
  if (const PackEntry* entry = FindKey(NoneRegionalDictionary, id)) return entry->second;
  if (RestOfTheWorld != nullptr && RestOfTheWorld->PackId == id) return RestOfTheWorld;
  return nullptr;
}

}  // namespace Game::Scripts::Models
