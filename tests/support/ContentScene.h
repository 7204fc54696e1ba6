#pragma once

#include <memory>

#include "core/models/TeamData.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenManager.h"
#include "tests/support/PlayerDataRun.h"

namespace Game::Scripts::Controllers {
class CustomizationController;
class SceneController;
}  // namespace Game::Scripts::Controllers

namespace testing_support {

/// A game run over an in-memory save with the authored content in its scene: tweens, physics, the customization
/// controller holding the content's catalogues and the scene controller holding its fields and obstacles. The root
/// is brought up and initialised.
class ContentScene {
 public:
  ContentScene();

  /// A team record dressed from the content's catalogues: the jersey (with its body), the hat and the ball of those
  /// ids, and no set.
  Game::Scripts::Models::TeamData Team(const char* name, int uniformId, int hatId, int ballId) const;

  PlayerDataRun run;
  engine::tween::TweenManager tweens{run.sim.engine};
  engine::PhysicsWorld physics{run.sim.engine};
  Game::Scripts::Controllers::CustomizationController* customization = nullptr;
  Game::Scripts::Controllers::SceneController* scene = nullptr;
};

}  // namespace testing_support
