#pragma once

#include "engine/core/Component.h"

namespace Game::Zintar::Scripts::Behaviours {

/// Marks a volume outside the goal in the scene content. A miss is decided by the ball's countdown and the keeper,
/// so nothing reacts to it.
class OutTrigger final : public engine::Component {};

}  // namespace Game::Zintar::Scripts::Behaviours
