#pragma once

#include <string>

#include "framework/log/QelLog.h"
#include "framework/stats/StatMap.h"

namespace Qelvane::Plugins::QelStats {

/// The run-only stats: held in memory for one run and never stored.
class TempStats {
 public:
  /// Holds the schema's own map; nothing is loaded or saved.
  static void Initialize(StatMap& stats) { stats_ = &stats; }

  /// The stat's value; a missing key or a wrong type is passed on to the caller.
  template <class T>
  static T Get(const std::string& statKey) {
    return FindStat(stats_, statKey).template Get<T>();
  }

  /// Writes the stat; a missing key or a wrong type is logged and passed on to the caller.
  template <class T>
  static void Set(const std::string& statKey, T value) {
    try {
      FindStat(stats_, statKey).Set(std::move(value));
    } catch (...) {
      Log.Error(statKey + " does NOT exist in DefaultPlayerStats.");
      throw;
    }
  }

  static inline QelLog::QelLog Log{"TempStats", QelLog::DebugLevels::Info};

 private:
  static inline StatMap* stats_ = nullptr;
};

}  // namespace Qelvane::Plugins::QelStats
