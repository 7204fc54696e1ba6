#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Cloth.h"

namespace testing_support {

/// Stands in for a camera drawing the Cloth on its object every frame, so tests without a renderer see it
/// simulated as the game's drawn nets are.
class ClothWatcher final : public engine::Component {
 protected:
  void OnLateUpdate() override {
    if (const auto* cloth = GetGameObject().GetComponent<engine::Cloth>()) cloth->MarkDrawn();
  }
};

}  // namespace testing_support
