/*
 * Builds the scene object by object: controllers first, then the camera, the screens and the touch
 * area. Two values are carried between steps: the camera goes to the scene cameras, and the
 * tutorial controller waits for the panels that the screen managers bring.
 */
#include "app/headless/GameScene.h"

#include "content/ContentLibrary.h"
#include "content/LanguageContent.h"
#include "content/MatchScene.h"
#include "content/NameContent.h"
#include "content/PremiumShopContent.h"
#include "content/QuestContent.h"
#include "content/SceneCameraRig.h"
#include "content/UpgradeScreens.h"
#include "content/ScreenManagers.h"
#include "economy/LootboxController.h"
#include "engine/core/GameObject.h"
#include "flow/TutorialController.h"
#include "leagues/LeaderboardController.h"
#include "services/QelAd.h"
#include "services/ads/AdController.h"

namespace app {

void InstallGameScene() {
  namespace content = ::Game::Zintar::Content;
  using namespace ::Game::Scripts::Controllers;
  content::InstallContentControllers();
  content::CreateNameController();
  content::CreateLanguageController();
  engine::GameObject* ads = engine::GameObject::Create("Ads");
  ads->AddComponent<::Qelvane::Plugins::QelAd::QelAd>();
  ads->AddComponent<GameAdController>();
  content::CreatePremiumShop();
  // Kept in a variable because its steps can be installed only once the panels exist, near the end
  // of this function.
  auto* tutorials = engine::GameObject::Create("TutorialController")->AddComponent<TutorialController>();
  content::CreateQuestController();
  engine::GameObject::Create("LootboxController")
      ->AddComponent<LootboxController>()
      ->SetLootData(content::ContentLibrary::Instance().LootTable());
  engine::GameObject::Create("LeaderboardController")->AddComponent<LeaderboardController>()->CountryFlags =
      content::MakeCountryFlags();
  // Without a main camera the scene cameras are left out and the rest of the scene is still built.
  if (engine::Camera* camera = content::CreateMainCamera()) content::InstallSceneCameras(*camera);
  const content::ScreenManagers screens = content::InstallScreenManagers();
  // Has to follow InstallScreenManagers, whose result supplies the panels.
  content::InstallTutorialSteps(*tutorials, *screens.Panels);
  content::CreateTouchArea();
}

}  // namespace app
