#pragma once

#include "engine/base/Event.h"

namespace Qelvane::Plugins::QelNavigation::Models {

/// Implemented by a panel that holds waiting popups until its own animations have ended.
class IPanelAnimationsHandler {
 public:
  virtual ~IPanelAnimationsHandler() = default;

  /// Raised when the panel's animations have ended, with whether they were skipped.
  virtual engine::EventView<bool> AllAnimationsFinished() = 0;
  /// Whether the panel's animations have ended.
  virtual bool IsAnimationsFinished() const = 0;
};

}  // namespace Qelvane::Plugins::QelNavigation::Models
