#pragma once

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Toggle;
}

namespace Qelvane::QelTabControl {

/// One tab of a tab control: its content panel and its toggle in the bar.
struct TabControlEntry {
  /// The panel's scene object, shown while the tab is selected.
  engine::Ref<engine::GameObject> Panel;
  /// The tab's toggle.
  engine::Ref<engine::ui::Toggle> Tab;

  /// Whether the entry names neither a panel nor a tab.
  bool IsEmpty() const { return Panel.IsNull() && Tab.IsNull(); }

  friend bool operator==(const TabControlEntry&, const TabControlEntry&) = default;
};

}  // namespace Qelvane::QelTabControl
