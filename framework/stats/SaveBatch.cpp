/*
 * Counts live batches so that nested ones share one save.
 */
#include "framework/stats/SaveBatch.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "framework/stats/PlayerStats.h"

namespace Qelvane::Plugins::QelStats {

SaveBatch::SaveBatch() { ++depth_; }

SaveBatch::~SaveBatch() {
  // With two nested batches, the inner end drops depth_ from 2 to 1 and returns; the outer reaches
  // 0 and saves if asked.
  if (--depth_ > 0 || !pending_) return;
  pending_ = false;
  SaveAndFlush();
}

void SaveBatch::SaveNow() {
  if (depth_ > 0) {
    pending_ = true;
    return;
  }
  SaveAndFlush();
}

void SaveBatch::SaveAndFlush() {
  PlayerStats::SaveDirtyStats();
  engine::PlayerPrefs::Store().Flush();
}

}  // namespace Qelvane::Plugins::QelStats
