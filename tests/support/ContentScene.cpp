#include "tests/support/ContentScene.h"

#include "content/ContentLibrary.h"
#include "economy/CustomizationController.h"
#include "economy/CustomizationItemData.h"
#include "engine/core/GameObject.h"
#include "flow/SceneController.h"

namespace testing_support {

using Game::Scripts::Controllers::CustomizationController;
using Game::Scripts::Controllers::SceneController;
using Game::Scripts::Models::BallItemData;
using Game::Scripts::Models::HatItemData;
using Game::Scripts::Models::UniformItemData;

ContentScene::ContentScene() {
  run.BringUp();
  engine::GameObject* controllers = engine::GameObject::Create("SceneControllers");
  customization = controllers->AddComponent<CustomizationController>();
  scene = controllers->AddComponent<SceneController>();
  Game::Zintar::Content::ContentLibrary::Instance().Install(*customization, *scene);
  // Past the root's first physics step, offline on the built-in settings: the game is up and initialised.
  run.sim.StepSeconds(0.05);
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
