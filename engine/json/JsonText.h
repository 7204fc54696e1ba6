#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/json/Value.h"

namespace engine::json {

/// The outcome of reading JSON text: the value, or the reason there is none.
struct ParseResult {
  std::optional<Value> value;
  std::string error;  ///< empty when a value was read
  /// Whether a value was read.
  explicit operator bool() const { return value.has_value(); }
};

/// The deepest nesting of arrays and objects that Parse accepts, so hostile text cannot exhaust the stack.
inline constexpr int kMaxParseDepth = 512;

/// Reads one JSON value from UTF-8 text; anything after it but blanks is an error. Never throws.
ParseResult Parse(std::string_view text);

/// Compact JSON text: no blanks, members in order, integers exact, doubles in their shortest round-trip form
/// (with ".0" when whole, so they read back as doubles). NaN and infinities, which JSON lacks, are written as
/// null, and invalid UTF-8 in strings as U+FFFD, with a warning.
std::string Dump(const Value& value);

}  // namespace engine::json
