#pragma once

#include <functional>

#include "engine/base/Event.h"
#include "framework/log/QelLog.h"

namespace Qelvane::Plugins::QelGameMaster {

/// The gate in front of the player's saved state: it loads every stat of the player data's schemas and then
/// lets through what waits on them, the player data's load first. All of its state is static.
class QelGmPlayerStats {
 public:
  QelGmPlayerStats() = delete;

  /// Holds the session stats, loads every persisted stat from the save (writing the defaults of missing ones)
  /// and starts the autosave; then sets IsInitialized and raises Updated. Called once, by the bring-up.
  static void Initialize();

  /// False until the stats are loaded.
  static bool IsInitialized();
  /// Raised once the stats are loaded.
  static engine::EventView<> Updated();
  /// Runs the action now when the stats are loaded; otherwise once, on the next Updated, in the order queued.
  static void DoAfterInitialized(std::function<void()> action);

  /// The gate's logger, threshold Info.
  static inline QelLog::QelLog Log{"QelGmPlayerStats", QelLog::DebugLevels::Info};
};

}  // namespace Qelvane::Plugins::QelGameMaster
