#pragma once

#include <string>
#include <string_view>

#include "engine/prefs/PreferenceStore.h"

namespace engine {

/// The preference store kept in memory only: for tests and headless runs. Flush just clears the pending state.
class MemoryPreferenceStore final : public PreferenceStore {
 public:
  /// How many flushes had changes to make durable.
  int FlushCount() const { return flushCount_; }

  /// Puts an entry under the key that claims the declared kind but never reads as it, as a damaged save would;
  /// rawText is what the warning shows as the stored value. The entry counts as already durable (not pending).
  void SetUnreadableForTest(std::string_view key, PrefType declaredType, std::string rawText);

 protected:
  bool Persist(const PendingChanges& changes) override;

 private:
  int flushCount_ = 0;
};

}  // namespace engine
