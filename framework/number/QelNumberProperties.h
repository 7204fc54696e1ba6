#pragma once

#include <cstdint>

namespace Qelvane::Plugins::QelNumber {

/// One queued change of an animated number.
struct QelNumberProperties {
  QelNumberProperties(int64_t from, int64_t to, float time) : From(from), To(to), Time(time) {}

  /// The value the change starts from.
  int64_t From;
  /// The value the change ends at.
  int64_t To;
  /// Seconds chosen when the change was queued; the animation itself reads the number's current times.
  float Time;
};

}  // namespace Qelvane::Plugins::QelNumber
