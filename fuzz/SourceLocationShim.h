#pragma once

// clang 14 lacks the builtin that libstdc++ 12 builds std::source_location on (and mishandles consteval in default
// arguments), so the fuzz build, the only one compiled by clang, puts one together from the older location
// builtins. Included ahead of every source file.
#include <cstdint>
#include <source_location>

#if !defined(__cpp_lib_source_location)
namespace std {

/// The call site's file, function and line, as far as the fuzz build needs it.
struct source_location {
  /// The location of the call (or of the default argument's use).
  static constexpr source_location current(const char* file = __builtin_FILE(),
                                           const char* function = __builtin_FUNCTION(), unsigned line = __builtin_LINE(),
                                           unsigned column = __builtin_COLUMN()) noexcept {
    source_location location;
    location.file_ = file;
    location.function_ = function;
    location.line_ = line;
    location.column_ = column;
    return location;
  }

  constexpr source_location() noexcept = default;
  /// The source file's path.
  constexpr const char* file_name() const noexcept { return file_; }
  /// The enclosing function's name.
  constexpr const char* function_name() const noexcept { return function_; }
  /// One-based line.
  constexpr uint_least32_t line() const noexcept { return line_; }
  /// One-based column.
  constexpr uint_least32_t column() const noexcept { return column_; }

 private:
  const char* file_ = "";
  const char* function_ = "";
  uint_least32_t line_ = 0;
  uint_least32_t column_ = 0;
};

}  // namespace std
#endif
