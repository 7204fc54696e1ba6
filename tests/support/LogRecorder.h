#pragma once

#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace testing_support {

/// Records every engine log entry while it lives; silences the console so test output stays readable.
class LogRecorder {
 public:
  LogRecorder();
  ~LogRecorder();
  LogRecorder(const LogRecorder&) = delete;
  LogRecorder& operator=(const LogRecorder&) = delete;

  const std::vector<engine::LogEntry>& Entries() const { return entries_; }
  /// Messages of the given type, in order.
  std::vector<std::string> Messages(engine::LogType type) const;
  /// Whether any entry of the type contains the text.
  bool Contains(engine::LogType type, const std::string& text) const;
  /// How many entries of the type contain the text.
  int Count(engine::LogType type, const std::string& text) const;
  void Clear() { entries_.clear(); }

 private:
  std::vector<engine::LogEntry> entries_;
  int sinkId_ = 0;
};

}  // namespace testing_support
