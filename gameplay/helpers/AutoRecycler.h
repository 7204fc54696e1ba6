#pragma once

#include "engine/core/Component.h"

namespace Game::Scripts::Helpers {

/// On a pooled template: whenever the object is disabled it goes back to the object pool. An object being
/// destroyed stays out of the pool.
class AutoRecycler final : public engine::Component {
 protected:
  void OnDisable() override;
};

}  // namespace Game::Scripts::Helpers
