#pragma once

#include <cstdint>

#include "engine/base/DateTime.h"

namespace Qelvane::Plugins::Utility {

/// Unix timestamps as dates. Seconds come as int32_t and milliseconds as int64_t; any other integer type is
/// refused at compile time, so a count can never land in the wrong unit by promotion.
namespace DateTimeExtensions {

/// 1970-01-01 UTC plus timestamp seconds, as a Utc date; zero or negative gives DateTime::MinValue().
engine::DateTime FromUnixTimestamp(int32_t timestamp);
/// 1970-01-01 UTC plus timestamp milliseconds, as a Utc date; zero or negative gives DateTime::MinValue(). Past
/// year 9999 is logged and gives the calendar's last moment, as a Utc date.
engine::DateTime FromUnixTimestamp(int64_t timestamp);
/// Only int32_t seconds and int64_t milliseconds are timestamps; cast to say which is meant.
template <class T>
engine::DateTime FromUnixTimestamp(T timestamp) = delete;

/// The largest signed 32-bit count of seconds as a date: 2038-01-19 03:14:07 UTC; computed on first use.
const engine::DateTime& Max();

}  // namespace DateTimeExtensions

}  // namespace Qelvane::Plugins::Utility
