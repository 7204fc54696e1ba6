#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

/// Kind of a preference entry: int32, float, UTF-8 text, int64, bool.
enum class PrefType { Int, Float, String, Long, Bool };

/// The stored name of a kind: "int", "float", "string", "long", "bool".
std::string_view PrefTypeName(PrefType type);
/// The kind a stored name stands for; nullopt for a name this build does not know.
std::optional<PrefType> ParsePrefType(std::string_view name);

/// The player's key-value save. Reads come from memory; writes stay pending until Flush makes them durable.
/// Backends differ only in how Flush persists the pending changes.
class PreferenceStore {
 public:
  PreferenceStore() = default;
  virtual ~PreferenceStore() = default;
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  /// Whether an entry exists under the key, readable or not.
  bool HasKey(std::string_view key) const;
  /// The kind the entry is stored as; nullopt when missing or stored under a kind this build does not know.
  std::optional<PrefType> TypeOf(std::string_view key) const;

  /// The value when the entry exists and reads as that kind; otherwise nullopt, with a warning unless missing.
  std::optional<int32_t> TryGetInt(std::string_view key) const;
  /// See TryGetInt.
  std::optional<float> TryGetFloat(std::string_view key) const;
  /// See TryGetInt.
  std::optional<std::string> TryGetString(std::string_view key) const;
  /// See TryGetInt.
  std::optional<int64_t> TryGetLong(std::string_view key) const;
  /// See TryGetInt.
  std::optional<bool> TryGetBool(std::string_view key) const;

  /// The value, or the fallback whenever TryGetInt gives nothing.
  int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
  /// See GetInt.
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  /// See GetInt.
  std::string GetString(std::string_view key, std::string fallback = {}) const;
  /// See GetInt.
  int64_t GetLong(std::string_view key, int64_t fallback = 0) const;
  /// See GetInt.
  bool GetBool(std::string_view key, bool fallback = false) const;

  /// Stores the value under the key, replacing whatever kind was there; pending until the next Flush.
  void SetInt(std::string_view key, int32_t value);
  /// See SetInt.
  void SetFloat(std::string_view key, float value);
  /// See SetInt.
  void SetString(std::string_view key, std::string value);
  /// See SetInt.
  void SetLong(std::string_view key, int64_t value);
  /// See SetInt.
  void SetBool(std::string_view key, bool value);
  /// Removes the entry; pending until the next Flush.
  void DeleteKey(std::string_view key);
  /// Removes every entry; pending until the next Flush.
  void DeleteAll();

  /// Whether anything changed since the last successful Flush.
  bool HasPendingChanges() const;
  /// Makes every change since the last flush durable, all or nothing; a failed flush keeps them pending.
  void Flush();

 protected:
  /// An entry whose stored kind is unknown or whose stored value does not read as that kind; kept as found.
  struct UnreadableValue {
    std::string kind;   ///< the kind name as stored
    std::string found;  ///< a short description of the stored value, for the warning
    bool operator==(const UnreadableValue&) const = default;
  };
  /// An entry's value; the first five alternatives follow the order of PrefType.
  using Value = std::variant<int32_t, float, std::string, int64_t, bool, UnreadableValue>;
  /// What changed since the last flush: keys written or deleted, after removing every entry if deleteAll.
  struct PendingChanges {
    bool deleteAll = false;
    std::set<std::string, std::less<>> keys;
  };

  /// Writes the pending changes to the backend in one step; false leaves them pending.
  virtual bool Persist(const PendingChanges& changes) = 0;

  /// The entry's value in memory, or null when missing; valid until the next write.
  const Value* Find(std::string_view key) const;
  /// Puts an entry into memory as already durable, without making it pending (loading, test set-up).
  void Load(std::string key, Value value);

 private:
  template <typename T>
  std::optional<T> TryGet(std::string_view key, PrefType requested) const;
  void Write(std::string_view key, Value value);

  std::map<std::string, Value, std::less<>> entries_;
  PendingChanges pending_;
};

}  // namespace engine
