#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Game::Zintar::Scripts::Behaviours {

class ShootingStageBehaviour;

/// A field's list of its shooters' stages, set in the scene content; the race takes its stages from the game
/// field instead, so nothing reads this list.
class ZintarGameFieldBehaviour final : public engine::Component {
 public:
  /// The shooting stages of the field.
  std::vector<engine::Ref<ShootingStageBehaviour>> PlayersStageBehaviours;
};

}  // namespace Game::Zintar::Scripts::Behaviours
