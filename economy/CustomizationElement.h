#pragma once

#include "economy/CustomizationBaseElement.h"

namespace Game::Scripts::Views::Elements {

/// A plain item tile that only shows its selection, ownership and level lock; it has none of the customization
/// screen's five views, so the screen cannot build its lists from it.
class CustomizationElement final : public CustomizationBaseElement {
 public:
  /// Shows or hides the selection frame and remembers the selection.
  void Selected(bool selected);
  /// Tints the picture white when owned, grey otherwise, and shows the lock for a level item not owned.
  void UpdateView();

  void ToggleSelectedContainer(bool isOpen) override;
  void ToggleEquippedIconObject(bool isOpen) override;
  void ToggleEquipContainer(bool isOpen) override;
  void ToggleLockContainer(bool isOpen) override;
  void ToggleBuyContainer(bool isOpen) override;
};

}  // namespace Game::Scripts::Views::Elements
