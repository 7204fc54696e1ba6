#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class RectTransform;
}

namespace Game::Scripts::Helpers {

/// On an interface panel: every time it is enabled, lays the panel's layout root out again one physics step
/// (in real time) later, once the texts and groups switched on with it have their sizes. The scene content sets
/// the layout root.
class SelfLayoutRebuilder final : public engine::Component {
 public:
  /// The rectangle laid out, with everything below it.
  engine::Ref<engine::ui::RectTransform> LayoutRoot;

  /// Lays the layout root out one physics step from now; nothing when the panel is gone by then.
  void Rebuild();

 protected:
  void OnEnable() override;
};

}  // namespace Game::Scripts::Helpers
