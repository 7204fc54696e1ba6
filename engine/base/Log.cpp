/*
 * Sends each log entry through one path: the shorthand methods call Write, which drops entries
 * below the minimum type, escapes the message to one line, prints it to standard error and hands
 * it to the sinks. Sinks, minimum type and console switch live in one shared state. Escaping comes
 * before both outputs, so the console and the sinks see the same text.
 */
#include "engine/base/Log.h"

#include <algorithm>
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
  // Built on first use, so code that logs during static initialization finds it ready.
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
  // Relies on LogType's values rising with severity. Checking first spares dropped entries the
  // escaping.
  if (type < state.minimum) return;
  LogEntry entry{type, OneLine(message)};
  if (state.console) {
    std::string line = Format(entry);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
  }
  // A sink may remove itself while it runs, so walk a copy.
  auto sinks = state.sinks;
  // Because of the copy, a sink added during the walk first sees the next entry, and one removed
  // during it may still get this one.
  for (auto& [id, sink] : sinks) sink(entry);
}

int Log::AddSink(Sink sink) {
  LogState& state = State();
  // Ids count up and are not reused, so removing an old id cannot hit a later sink.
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
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "Info";
}

std::string Log::OneLine(std::string_view message) {
  // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and count as
  // control characters.
  const auto isControl = [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7F'; };
  if (std::none_of(message.begin(), message.end(), isControl)) return std::string(message);
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string line;
  line.reserve(message.size() + 16);
  for (const char c : message) {
    if (!isControl(c)) {
      line += c;
      continue;
    }
    switch (c) {
      case '\n': line += "\\n"; break;
      case '\r': line += "\\r"; break;
      case '\t': line += "\\t"; break;
      default:
        line += "\\x";
        // High half first: byte 0x1B gives 1 and then B, written as \x1B.
        line += kHex[static_cast<unsigned char>(c) >> 4];
        line += kHex[static_cast<unsigned char>(c) & 0xF];
    }
  }
  return line;
}

std::string Log::Excerpt(std::string_view text, size_t maxBytes) {
  if (text.size() <= maxBytes) return std::string(text);
  // Back up to the start of a UTF-8 sequence, so the cut never splits a character.
  size_t cut = maxBytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  // With maxBytes 200 and a two-byte character at bytes 199 and 200, the cut moves back to 199.
  // The note added below comes on top of maxBytes.
  std::string excerpt(text.substr(0, cut));
  excerpt += "... (";
  excerpt += std::to_string(text.size());
  excerpt += " bytes in all)";
  return excerpt;
}

std::string Log::Format(const LogEntry& entry) {
  std::string line = "[";
  line += TypeName(entry.type);
  line += "] ";
  line += entry.message;
  return line;
}

}  // namespace engine
