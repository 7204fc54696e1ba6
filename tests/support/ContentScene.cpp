#include "tests/support/ContentScene.h"

#include "content/MatchScene.h"
#include "economy/CustomizationController.h"
#include "economy/CustomizationItemData.h"

namespace testing_support {

using Game::Scripts::Models::BallItemData;
using Game::Scripts::Models::HatItemData;
using Game::Scripts::Models::UniformItemData;

ContentScene::ContentScene() {
  run.BringUp();
  // Past the root's first physics step, offline on the built-in settings: the game is up and initialised. The
  // content comes after, so the hub's bring-up prepares no match of its own and each test builds the one it needs.
  run.sim.StepSeconds(0.05);
  const Game::Zintar::Content::ContentControllers controllers = Game::Zintar::Content::InstallContentControllers();
  customization = controllers.Customization;
  scene = controllers.Scene;
}

Game::Scripts::Models::TeamData ContentScene::Team(const char* name, int uniformId, int hatId, int ballId) const {
  Game::Scripts::Models::TeamData team;
  team.Name = name;
  team.UniformData = customization->GetCustomizationItem<UniformItemData>(uniformId);
  team.HatData = customization->GetCustomizationItem<HatItemData>(hatId);
  team.BallData = customization->GetCustomizationItem<BallItemData>(ballId);
  team.PlayerBodyPrefab = team.UniformData->BodyPrefab;
  return team;
}

}  // namespace testing_support
