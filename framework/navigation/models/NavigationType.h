#pragma once

#include <cstdint>

namespace Qelvane::Plugins::QelNavigation::Models {

/// Where a waiting screen request joins its wait list.
enum class NavigationType : uint8_t {
  Queue = 0,  // at the back
  Stack = 1,  // at the front
};

}  // namespace Qelvane::Plugins::QelNavigation::Models
