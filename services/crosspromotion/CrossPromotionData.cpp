/*
 * Converts promotion records between the backend's JSON, the in-memory struct and the stored index
 * text. Backend records are read strictly by key but loosely by type, stored ones the other way
 * round. Writing and reading the stored form go through one field table, which keeps the two
 * directions in step. The index functions wrap these record conversions in an object with a
 * "Promotions" array.
 */
#include "services/crosspromotion/CrossPromotionData.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/json/JsonText.h"
#include "engine/json/Value.h"

namespace Qelvane::Plugins::QelGameMaster {
namespace {

using engine::json::Array;
using engine::json::Object;
using engine::json::Value;

// A number such as 42 becomes "42", and a null becomes an empty text, so a key that is present
// with null still counts as present.
std::string TextOf(const Value& value) {
  if (const std::string* text = value.TryGetString()) return *text;
  if (value.IsNull()) return {};
  return engine::json::Dump(value);
}

// The stored members in field order, with the record field each one holds.
constexpr std::pair<const char*, std::string CrossPromotionData::*> kStoredFields[] = {
    {"Id", &CrossPromotionData::Id},
    {"GameId", &CrossPromotionData::GameId},
    {"GameName", &CrossPromotionData::GameName},
    {"ImpressionUrl", &CrossPromotionData::ImpressionUrl},
    {"StoreUrl", &CrossPromotionData::StoreUrl},
    {"AdjustUrl", &CrossPromotionData::AttributionUrl},
    {"UrlScheme", &CrossPromotionData::UrlScheme},
    {"CachedVideoLocalPath", &CrossPromotionData::CachedVideoLocalPath},
    {"VideoUrl", &CrossPromotionData::VideoUrl},
};

}  // namespace

std::optional<CrossPromotionData> CrossPromotionData::FromBackendRecord(const Object& record) {
  const std::pair<const char*, std::string CrossPromotionData::*> keys[] = {
      {"id", &CrossPromotionData::Id},
      {"gameId", &CrossPromotionData::GameId},
      {"videoUrl", &CrossPromotionData::VideoUrl},
      {"gameName", &CrossPromotionData::GameName},
      {"impressionUrl", &CrossPromotionData::ImpressionUrl},
      {"storeUrl", &CrossPromotionData::StoreUrl},
      {"adjustUrl", &CrossPromotionData::AttributionUrl},
  };
  CrossPromotionData data;
  for (const auto& [key, field] : keys) {
    const Value* value = record.Find(key);
    // One missing key rejects the whole record, while an empty value passes. UrlScheme and
    // CachedVideoLocalPath are not asked for and stay empty.
    if (value == nullptr) {
      engine::Log::Error("Downloaded Cross Promotion Info doesn't contain all necessary info...");
      return std::nullopt;
    }
    data.*field = TextOf(*value);
  }
  return data;
}

Object CrossPromotionData::ToStored() const {
  Object stored;
  // Empty fields are written too. A field added to the struct is stored and read back once it has
  // a row in the table.
  for (const auto& [name, field] : kStoredFields) stored.Set(name, this->*field);
  return stored;
}

std::optional<CrossPromotionData> CrossPromotionData::FromStored(const Object& stored) {
  CrossPromotionData data;
  for (const auto& [name, field] : kStoredFields) {
    const Value* value = stored.Find(name);
    // A missing member leaves its field empty, so an index stored before a field was added still
    // loads. A member of another type than text rejects the record.
    if (value == nullptr) continue;
    const std::string* text = value->TryGetString();
    if (text == nullptr) return std::nullopt;
    data.*field = *text;
  }
  // Records are looked up by id, so one without it could not be matched to its promotion.
  if (data.Id.empty()) return std::nullopt;
  return data;
}

// An empty index still writes its array, {"Promotions":[]}, which FromJson requires.
std::string CrossPromotionCacheInfo::ToJson() const {
  Array records;
  for (const CrossPromotionData& promotion : Promotions) records.emplace_back(promotion.ToStored());
  Object info;
  info.Set("Promotions", std::move(records));
  return engine::json::Dump(Value(std::move(info)));
}

std::optional<CrossPromotionCacheInfo> CrossPromotionCacheInfo::FromJson(const std::string& text) {
  if (text.empty()) return CrossPromotionCacheInfo{};
  engine::json::ParseResult parsed = engine::json::Parse(text);
  // The object pointers below point into the parse result, which therefore has to live until the
  // loop ends.
  const Object* info = parsed ? parsed.value->TryGetObject() : nullptr;
  const Value* promotions = info != nullptr ? info->Find("Promotions") : nullptr;
  if (promotions == nullptr || !promotions->IsArray()) return std::nullopt;
  CrossPromotionCacheInfo loaded;
  for (const Value& record : promotions->AsArray()) {
    const Object* object = record.TryGetObject();
    std::optional<CrossPromotionData> data = object != nullptr ? CrossPromotionData::FromStored(*object) : std::nullopt;
    if (!data) {
      engine::Log::Error("A stored cross promotion does not read; it is dropped from the cache index.");
      // A bad record costs only itself: of three records whose second lacks "Id", the first and
      // third are loaded in their order. Damage to the outer object or the array gives none
      // instead.
      continue;
    }
    loaded.Promotions.push_back(std::move(*data));
  }
  return loaded;
}

}  // namespace Qelvane::Plugins::QelGameMaster
