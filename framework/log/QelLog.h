#pragma once

#include <string>
#include <string_view>

namespace Qelvane::Plugins::QelLog {

/// Severity of a logger message; a logger passes messages at or above its threshold.
enum class DebugLevels : int {
  None = 0,
  Debug = 5,
  Info = 10,
  Warning = 20,
  Exception = 30,
  Error = 40,
  Special = 50,
};

/// The levelled logger every class holds under its own name and threshold.
/// Output is gated by one global switch, off by default, so normal runs write nothing.
class QelLog {
 public:
  /// The global output switch.
  static inline bool IsDebugModeOn = false;
  /// While the switch is on, messages below this level are dropped whatever a logger's threshold.
  static inline DebugLevels MinimumLevel = DebugLevels::None;

  QelLog(std::string componentName, DebugLevels debugLevel);

  /// "[name] ", or "" when the name is empty.
  std::string ComponentName() const;
  void SetComponentName(std::string name) { componentName_ = std::move(name); }

  void Debug(std::string_view log, std::string_view prefix = "") const;
  void Info(std::string_view log, std::string_view prefix = "") const;
  void Warning(std::string_view log, std::string_view prefix = "") const;
  void Error(std::string_view log, std::string_view prefix = "") const;

  /// Formats and writes one message at the level; does not test the threshold.
  void ShowLog(std::string_view log, DebugLevels debugLevel, std::string_view prefix) const;

  /// The text ShowLog writes for a message, before the level's decoration.
  std::string FormatMessage(std::string_view log, std::string_view prefix) const;

  /// The threshold of this logger.
  DebugLevels DebugLevel;

 private:
  std::string componentName_;
};

}  // namespace Qelvane::Plugins::QelLog
