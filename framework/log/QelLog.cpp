/*
 * Filters and formats log messages before they reach the engine log. The level methods test the
 * logger's own threshold, ShowLog then applies the global switch and the global minimum, and a
 * message that passes both is formatted and written to the engine channel chosen for its level.
 */
#include "framework/log/QelLog.h"

#include "engine/base/Log.h"

namespace Qelvane::Plugins::QelLog {

QelLog::QelLog(std::string componentName, DebugLevels debugLevel)
    : DebugLevel(debugLevel), componentName_(std::move(componentName)) {}

std::string QelLog::ComponentName() const {
  if (componentName_.empty()) return {};
  return "[" + componentName_ + "] ";
}

void QelLog::Debug(std::string_view log, std::string_view prefix) const {
  // A lower number means a more detailed level: with a threshold of Info (10), Debug (5) is
  // dropped and Warning (20) passes.
  if (DebugLevel <= DebugLevels::Debug) ShowLog(log, DebugLevels::Debug, prefix);
}

void QelLog::Info(std::string_view log, std::string_view prefix) const {
  if (DebugLevel <= DebugLevels::Info) ShowLog(log, DebugLevels::Info, prefix);
}

void QelLog::Warning(std::string_view log, std::string_view prefix) const {
  if (DebugLevel <= DebugLevels::Warning) ShowLog(log, DebugLevels::Warning, prefix);
}

void QelLog::Error(std::string_view log, std::string_view prefix) const {
  if (DebugLevel <= DebugLevels::Error) ShowLog(log, DebugLevels::Error, prefix);
}

// With the name "Nav", the prefix "Open" and the text "done" the result is "[Nav] [Open]: done";
// with neither name nor prefix it is ": done".
std::string QelLog::FormatMessage(std::string_view log, std::string_view prefix) const {
  std::string message = ComponentName();
  if (!prefix.empty()) {
    message += "[";
    message += prefix;
    message += "]";
  }
  message += ": ";
  message += log;
  return message;
}

void QelLog::ShowLog(std::string_view log, DebugLevels debugLevel, std::string_view prefix) const {
  // Tested before formatting, so a dropped message costs no string building here.
  if (!IsDebugModeOn || debugLevel < MinimumLevel) return;
  std::string message = FormatMessage(log, prefix);
  switch (debugLevel) {
    // Debug messages share the engine's warning channel; the tag tells them apart from real
    // warnings.
    case DebugLevels::Debug: engine::Log::Warning("[DEBUG] " + message); break;
    case DebugLevels::Info: engine::Log::Info(message); break;
    case DebugLevels::Warning: engine::Log::Warning(message); break;
    case DebugLevels::Exception: engine::Log::Exception(message); break;
    case DebugLevels::Error:
    case DebugLevels::Special: engine::Log::Error(message); break;
    case DebugLevels::None: break;
  }
}

}  // namespace Qelvane::Plugins::QelLog
