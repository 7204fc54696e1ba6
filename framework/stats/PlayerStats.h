#pragma once

#include <string>
#include <typeinfo>

#include "engine/routine/Routine.h"
#include "framework/log/QelLog.h"
#include "framework/stats/StatMap.h"

namespace Qelvane::Plugins::QelStats {

/// The persisted stats. Each lives in the preference store under its own key: loaded at start (or written
/// with its default when the store has none), and written back when it changed, every 15 seconds of real
/// time, on pause, on quit and when asked.
class PlayerStats {
 public:
  /// Loads every stat of the schema's map (replacing stat objects in that very map), subscribes the pause
  /// and quit saves and starts the autosave.
  static void Initialize(StatMap& stats);

  /// The stat's value; a missing key or a wrong type is logged and passed on to the caller.
  template <class T>
  static T Get(const std::string& statKey) {
    try {
      return FindStat(stats_, statKey).template Get<T>();
    } catch (...) {
      LogMissing(statKey);
      throw;
    }
  }

  /// Writes the stat in memory; it reaches the store at the next save. Failures as in Get.
  template <class T>
  static void Set(const std::string& statKey, T value) {
    try {
      FindStat(stats_, statKey).Set(std::move(value));
    } catch (...) {
      LogMissing(statKey);
      throw;
    }
  }

  /// Writes every dirty stat to the store and marks it clean.
  static void SaveDirtyStats();
  /// Writes every dirty stat and flushes the store at once, so that a grant and its mark land in one transaction.
  static void SaveNow();

  /// Seconds of real time between two autosaves.
  static constexpr int kAutosaveSeconds = 15;

  static inline QelLog::QelLog Log{"PlayerStats", QelLog::DebugLevels::Info};

 private:
  static void PopulateFromPlayerPrefs(const std::string& statKey);
  static void SaveToPlayerPrefs(const std::string& statKey, const std::type_info& type);
  static engine::Routine SavePlayerStatsCoroutine(int waitTime);
  static void OnPauseStateChanged(bool isPaused);
  static void OnAppQuit();
  static void LogMissing(const std::string& statKey);

  static inline StatMap* stats_ = nullptr;
};

}  // namespace Qelvane::Plugins::QelStats
