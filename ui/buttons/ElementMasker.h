#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace Game::Scripts::Views::Elements {

/// The images a disabled button shows over itself.
class ElementMasker : public engine::Component {
 public:
  /// The mask objects; authored.
  std::vector<engine::Ref<engine::GameObject>> MaskImages;

  /// Sets every mask object active (true) or inactive (false).
  void Enable(bool enabled);
};

}  // namespace Game::Scripts::Views::Elements
