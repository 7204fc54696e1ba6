#pragma once

#include <cstdint>

namespace Qelvane::Plugins::QelNavigation::Models {

/// How a panel enters and, as the panel being replaced, how it leaves. The values are stored as they are.
enum class PanelTransitionType : uint8_t {
  None = 0,
  Slide = 9,
  Crossfade = 10,
};

}  // namespace Qelvane::Plugins::QelNavigation::Models
