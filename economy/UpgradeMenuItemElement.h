#pragma once

#include "economy/UpgradeItemElement.h"

namespace Game::Scripts::Views::Elements {

/// The upgrade panel's row: its buy button (bound to UpgradeButtonClicked on the row's content) buys the next
/// level of the offer shown, and a buy that went through shows the offer after it.
class UpgradeMenuItemElement : public UpgradeItemElement {
 public:
  /// Buys the shown offer through its own buy operation.
  void UpgradeButtonClicked();
};

}  // namespace Game::Scripts::Views::Elements
