#include "tests/support/LogRecorder.h"

namespace testing_support {

LogRecorder::LogRecorder() {
  engine::Log::SetConsoleOutput(false);
  sinkId_ = engine::Log::AddSink([this](const engine::LogEntry& entry) { entries_.push_back(entry); });
}

LogRecorder::~LogRecorder() {
  engine::Log::RemoveSink(sinkId_);
  engine::Log::SetConsoleOutput(true);
}

std::vector<std::string> LogRecorder::Messages(engine::LogType type) const {
  std::vector<std::string> messages;
  for (const auto& entry : entries_)
    if (entry.type == type) messages.push_back(entry.message);
  return messages;
}

bool LogRecorder::Contains(engine::LogType type, const std::string& text) const {
  return Count(type, text) > 0;
}

int LogRecorder::Count(engine::LogType type, const std::string& text) const {
  int count = 0;
  for (const auto& entry : entries_)
    if (entry.type == type && entry.message.find(text) != std::string::npos) ++count;
  return count;
}

}  // namespace testing_support
