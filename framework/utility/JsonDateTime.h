#pragma once

#include <cstdint>

#include "engine/base/DateTime.h"
#include "engine/json/Value.h"

namespace Game::Scripts::Helpers {

/// A date as the JSON records store it: a UTC file time, 100 ns intervals since 1601-01-01 00:00 UTC.
/// Converts to and from engine::DateTime implicitly, so record fields read like dates.
struct JsonDateTime {
  /// 100 ns intervals since 1601-01-01 00:00 UTC.
  int64_t value = 0;

  /// 1601-01-01 00:00 UTC.
  JsonDateTime() = default;
  /// The date's UTC file time: a Local date is converted to UTC first, an Unspecified one is taken as UTC. A date
  /// before 1601 cannot be held: it is logged and gives 0.
  JsonDateTime(const engine::DateTime& date);

  /// The UTC date of value. A value outside 1601..9999 (a corrupt record) is logged and gives 1601-01-01 UTC.
  operator engine::DateTime() const;

  friend bool operator==(const JsonDateTime&, const JsonDateTime&) = default;
};

/// The record form: {"value":N}.
engine::json::Value ToJsonValue(const JsonDateTime& date);
/// Reads {"value":N}; false for anything else, leaving date as it was.
bool FromJsonValue(const engine::json::Value& json, JsonDateTime& date);

}  // namespace Game::Scripts::Helpers
