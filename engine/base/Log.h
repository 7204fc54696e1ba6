#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// Kind of an engine log entry, in rising severity.
enum class LogType { Info = 0, Warning = 1, Error = 2, Exception = 3 };

/// One line of the engine log.
struct LogEntry {
  LogType type = LogType::Info;
  std::string message;
};

/// The engine's log: every entry goes to the console (unless turned off) and to each sink. An entry is always one
/// line: line breaks and other control characters in a message are written as backslash escapes, so text a message
/// quotes (a reply body, a stored value, a name) cannot start lines of its own.
class Log {
 public:
  using Sink = std::function<void(const LogEntry&)>;

  /// Bytes of a reply body or stored text that Excerpt keeps.
  static constexpr size_t kExcerptBytes = 200;

  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Exception(std::string_view message);
  static void Write(LogType type, std::string_view message);

  /// Adds a sink that sees every entry that passes the minimum type; returns its id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);

  /// Entries below this type are dropped; Info by default.
  static void SetMinimumType(LogType type);
  static LogType MinimumType();

  /// Whether entries are printed to standard error (standard output carries only a program's results); on by
  /// default.
  static void SetConsoleOutput(bool enabled);

  /// The text as a log message may quote it: whole when it is at most maxBytes long, else its first maxBytes (cut
  /// at a character boundary) followed by "... (N bytes in all)".
  static std::string Excerpt(std::string_view text, size_t maxBytes = kExcerptBytes);
  /// The message with line breaks, tabs and other control characters written as escapes.
  static std::string OneLine(std::string_view message);

  /// The console form of an entry: "[Error] message".
  static std::string Format(const LogEntry& entry);
  static std::string_view TypeName(LogType type);
};

}  // namespace engine
