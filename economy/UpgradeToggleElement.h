#pragma once

#include "economy/CustomizationItemData.h"
#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace Game::Scripts::Views::Elements {

/// A tab toggle's marker: it lights its background while pressed and names the kind its tab shows, which the
/// customization screen reads from the toggle that turned on.
class UpgradeToggleElement final : public engine::Component {
 public:
  /// Raised with the element on every press or release.
  static engine::EventView<UpgradeToggleElement*> Clicked() { return clicked_.View(); }

  /// The background shown while the toggle is on (authored).
  engine::Ref<engine::GameObject> ActiveBackGround;
  /// The kind of the tab.
  Models::CustomizationTypes Type = Models::CustomizationTypes::Hat;

  /// Bound to the toggle's value change.
  void ToggleClicked(bool isPressed);

 private:
  static inline engine::Event<UpgradeToggleElement*> clicked_;
};

}  // namespace Game::Scripts::Views::Elements
