/*
 * Backs the store with nothing but a counter: each persist reports success, so a flush with
 * changes always empties the pending set.
 */
#include "engine/prefs/MemoryPreferenceStore.h"

#include <utility>

namespace engine {

void MemoryPreferenceStore::SetUnreadableForTest(std::string_view key, PrefType declaredType, std::string rawText) {
  Load(std::string(key), UnreadableValue{std::string(PrefTypeName(declaredType)), std::move(rawText)});
}

bool MemoryPreferenceStore::Persist(const PendingChanges& /*changes*/) {
  ++flushCount_;
  return true;
}

}  // namespace engine
