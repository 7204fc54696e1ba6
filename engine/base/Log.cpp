#include "engine/base/Log.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct LogState {
  std::vector<std::pair<int, Log::Sink>> sinks;
  int nextSinkId = 1;
  LogType minimum = LogType::Info;
  bool console = true;
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

void Log::Info(std::string_view message) { Write(LogType::Info, message); }
void Log::Warning(std::string_view message) { Write(LogType::Warning, message); }
void Log::Error(std::string_view message) { Write(LogType::Error, message); }
void Log::Exception(std::string_view message) { Write(LogType::Exception, message); }

void Log::Write(LogType type, std::string_view message) {
  LogState& state = State();
  if (type < state.minimum) return;
  LogEntry entry{type, std::string(message)};
  if (state.console) {
    std::string line = Format(entry);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }
  // A sink may remove itself while it runs, so walk a copy.
  auto sinks = state.sinks;
  for (auto& [id, sink] : sinks) sink(entry);
}

int Log::AddSink(Sink sink) {
  LogState& state = State();
  int id = state.nextSinkId++;
  state.sinks.emplace_back(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  auto& sinks = State().sinks;
  std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetMinimumType(LogType type) { State().minimum = type; }
LogType Log::MinimumType() { return State().minimum; }
void Log::SetConsoleOutput(bool enabled) { State().console = enabled; }

std::string_view Log::TypeName(LogType type) {
  switch (type) {
    case LogType::Info: return "Info";
    case LogType::Warning: return "Warning";
    case LogType::Error: return "Error";
    case LogType::Exception: return "Exception";
  }
  return "Info";
}

std::string Log::Format(const LogEntry& entry) {
  std::string line = "[";
  line += TypeName(entry.type);
  line += "] ";
  line += entry.message;
  return line;
}

}  // namespace engine
