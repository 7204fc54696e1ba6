#pragma once

#include "engine/core/Component.h"

namespace Game::Zintar::Scripts::Behaviours {

/// Marks the root of a character body in the scene content; it does nothing itself.
class ZintarCharBodyBehaviour final : public engine::Component {};

}  // namespace Game::Zintar::Scripts::Behaviours
