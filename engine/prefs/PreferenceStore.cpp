/*
 * Keeps the entries in a sorted map and records beside it only which keys changed, not their
 * values. Typed getters go through TryGet, which matches the held kind exactly, and typed setters
 * go through Write, which skips unchanged values. Flush hands the pending record to the backend's
 * Persist, which looks up each key's current value with Find; a key no longer found there is a
 * deletion. Load fills the map without touching the pending record.
 */
#include "engine/prefs/PreferenceStore.h"

#include <array>
#include <bit>
#include <utility>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Indexed by PrefType, so the order must follow the enum. The SQLite store writes these names into
// its rows, so a renamed kind would leave existing rows unreadable.
constexpr std::array<std::string_view, 5> kTypeNames = {"int", "float", "string", "long", "bool"};

// Floats compare by bits so that rewriting -0 over 0, or NaN over NaN, counts exactly as what it is.
bool SameValue(const auto& a, const auto& b) {
  using A = std::decay_t<decltype(a)>;
  using B = std::decay_t<decltype(b)>;
  // Values of different kinds are never the same: long 1 written over int 1 is a change, and the
  // stored kind follows it.
  if constexpr (!std::is_same_v<A, B>) {
    return false;
  } else if constexpr (std::is_same_v<A, float>) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
  } else {
    return a == b;
  }
}

}  // namespace

std::string_view PrefTypeName(PrefType type) { return kTypeNames[static_cast<size_t>(type)]; }

std::optional<PrefType> ParsePrefType(std::string_view name) {
  for (size_t i = 0; i < kTypeNames.size(); ++i)
    if (kTypeNames[i] == name) return static_cast<PrefType>(i);
  return std::nullopt;
}

bool PreferenceStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

std::optional<PrefType> PreferenceStore::TypeOf(std::string_view key) const {
  const Value* value = Find(key);
  if (value == nullptr) return std::nullopt;
  // An unreadable entry may still name a known kind, so this can answer Int for a key where
  // TryGetInt gives nothing.
  if (const auto* unreadable = std::get_if<UnreadableValue>(value)) return ParsePrefType(unreadable->kind);
  // Right only for the first five alternatives; UnreadableValue, at index 5, has to be handled
  // before this cast.
  return static_cast<PrefType>(value->index());
}

template <typename T>
std::optional<T> PreferenceStore::TryGet(std::string_view key, PrefType requested) const {
  const Value* value = Find(key);
  if (value == nullptr) return std::nullopt;
  // No conversion between kinds: an entry holding int 5 gives nothing when read as long, and logs
  // the warning built below.
  if (const T* typed = std::get_if<T>(value)) return *typed;

  std::string message = "Preference \"" + std::string(key) + "\" ";
  if (const auto* unreadable = std::get_if<UnreadableValue>(value)) {
    message += "is stored as " + unreadable->kind + " with the value " + unreadable->found +
               ", which does not read as that kind";
  } else {
    message += "is stored as " + std::string(PrefTypeName(static_cast<PrefType>(value->index())));
  }
  message += "; read as " + std::string(PrefTypeName(requested)) + " it gives nothing and the entry is kept as it is";
  Log::Warning(message);
  return std::nullopt;
}

std::optional<int32_t> PreferenceStore::TryGetInt(std::string_view key) const {
  return TryGet<int32_t>(key, PrefType::Int);
}
std::optional<float> PreferenceStore::TryGetFloat(std::string_view key) const {
  return TryGet<float>(key, PrefType::Float);
}
std::optional<std::string> PreferenceStore::TryGetString(std::string_view key) const {
  return TryGet<std::string>(key, PrefType::String);
}
std::optional<int64_t> PreferenceStore::TryGetLong(std::string_view key) const {
  return TryGet<int64_t>(key, PrefType::Long);
}
std::optional<bool> PreferenceStore::TryGetBool(std::string_view key) const {
  return TryGet<bool>(key, PrefType::Bool);
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t fallback) const {
  return TryGetInt(key).value_or(fallback);
}
float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
  return TryGetFloat(key).value_or(fallback);
}
std::string PreferenceStore::GetString(std::string_view key, std::string fallback) const {
  std::optional<std::string> value = TryGetString(key);
  return value ? std::move(*value) : std::move(fallback);
}
int64_t PreferenceStore::GetLong(std::string_view key, int64_t fallback) const {
  return TryGetLong(key).value_or(fallback);
}
bool PreferenceStore::GetBool(std::string_view key, bool fallback) const {
  return TryGetBool(key).value_or(fallback);
}

void PreferenceStore::SetInt(std::string_view key, int32_t value) { Write(key, value); }
void PreferenceStore::SetFloat(std::string_view key, float value) { Write(key, value); }
void PreferenceStore::SetString(std::string_view key, std::string value) { Write(key, std::move(value)); }
void PreferenceStore::SetLong(std::string_view key, int64_t value) { Write(key, value); }
void PreferenceStore::SetBool(std::string_view key, bool value) { Write(key, value); }

void PreferenceStore::Write(std::string_view key, Value value) {
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    entries_.emplace(std::string(key), std::move(value));
  } else {
    // Rewriting the value already held is no change, so it does not cost a flush.
    if (std::visit([](const auto& a, const auto& b) { return SameValue(a, b); }, it->second, value))
      return;
    it->second = std::move(value);
  }
  // The set holds a key once, so three writes before a flush persist only the last value.
  pending_.keys.emplace(key);
}

void PreferenceStore::DeleteKey(std::string_view key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return;
  entries_.erase(it);
  // The key has no entry now, which is how Persist tells a deletion from a write.
  pending_.keys.emplace(key);
}

void PreferenceStore::DeleteAll() {
  if (entries_.empty() && !HasPendingChanges()) return;
  entries_.clear();
  // The wipe covers earlier changes, so their keys go. Set a, DeleteAll, set b leaves deleteAll
  // with only b, and the backend wipes before it writes b.
  pending_.keys.clear();
  pending_.deleteAll = true;
}

bool PreferenceStore::HasPendingChanges() const { return pending_.deleteAll || !pending_.keys.empty(); }

void PreferenceStore::Flush() {
  if (!HasPendingChanges()) return;
  // After a failure, later writes join the same record, and the retry saves the values current by
  // then.
  if (Persist(pending_)) pending_ = {};
}

const PreferenceStore::Value* PreferenceStore::Find(std::string_view key) const {
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &it->second;
}

// A key loaded twice keeps the later value.
void PreferenceStore::Load(std::string key, Value value) { entries_.insert_or_assign(std::move(key), std::move(value)); }

}  // namespace engine
