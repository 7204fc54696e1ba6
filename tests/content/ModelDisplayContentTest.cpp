/*
 * Checks the content that shows player models outside a match: a rig that films them into a
 * texture, and the effect set that goes with a jersey. The rig tests install it, find its
 * behaviour in the scene and follow its map from screen names to the objects that carry the
 * cameras. The texture is shared by those cameras and exists just as long as the rig, so the first
 * test asks for it before the install, after it and after the rig is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "content/ItemTemplates.h"
#include "content/PlayerModelRig.h"
#include "economy/PlayerRenderModelContainerBehaviour.h"
#include "economy/UniformSpecialEffectBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::GameObject;

TEST(ModelDisplayContentTest, TheRigDrawsTheScreensModelsIntoItsTextureWhichGoesWithIt) {
  testing_support::SimulatedEngine sim;
  EXPECT_EQ(Game::Zintar::Content::PlayerModelTexture(), nullptr);
  GameObject* stand = GameObject::Create("PlayerModel");
  // Switched off before the install, so the later check can tell that installing gives the stand a
  // camera without switching it on.
  stand->SetActive(false);
  stand->GetTransform().SetPosition({-60.0f, -16.3f, 2.0f});
  Game::Zintar::Content::InstallPlayerModelRig(stand);
  engine::RenderTexture* texture = Game::Zintar::Content::PlayerModelTexture();
  ASSERT_NE(texture, nullptr);
  EXPECT_LT(texture->Width(), texture->Height()) << "portrait, as the model stands";

  // This lookup finds active objects, so it has to run before the first frame: after that frame
  // the rig's own object is switched off, as checked below.
  auto* rig = sim.engine.GetScene().FindFirstActive<Game::Scripts::Behaviours::PlayerRenderModelContainerBehaviour>();
  ASSERT_NE(rig, nullptr);
  ASSERT_EQ(rig->Cameras.count("CustomizationPanel"), 1u);
  GameObject* cameraObject = rig->Cameras.at("CustomizationPanel").Get();
  ASSERT_NE(cameraObject, nullptr);
  EXPECT_FALSE(cameraObject->ActiveSelf()) << "switched off until the screen opens";
  auto* camera = cameraObject->GetComponent<engine::Camera>();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->TargetTexture(), texture);

  // Both player cards show the display character's stand, which carries the card's camera.
  ASSERT_EQ(rig->Cameras.count("PlayerInfoOverlay"), 1u);
  EXPECT_EQ(rig->Cameras.at("PlayerInfoOverlay").Get(), stand);
  // No count check is needed here, since at() throws on a missing key and that fails the test as
  // well.
  EXPECT_EQ(rig->Cameras.at("PlayerInfoUpgradesOverlay").Get(), stand);
  EXPECT_FALSE(stand->ActiveSelf()) << "still switched off";
  const GameObject* cardCamera = stand->FindChild("PlayerCardModelCamera");
  ASSERT_NE(cardCamera, nullptr);
  EXPECT_EQ(cardCamera->GetComponent<engine::Camera>()->TargetTexture(), texture);
  sim.StepFrames(1);
  EXPECT_FALSE(rig->GetGameObject().ActiveSelf());

  // The frame after Destroy lets the removal take effect; a null texture then shows that it does
  // not outlive its rig.
  GameObject::Destroy(&rig->GetGameObject());
  sim.StepFrames(1);
  EXPECT_EQ(Game::Zintar::Content::PlayerModelTexture(), nullptr);
}

TEST(ModelDisplayContentTest, WithoutADisplayCharacterOnlyTheCustomizationScreenIsMapped) {
  testing_support::SimulatedEngine sim;
  // Without a stand there is no object to map the player cards to, so their two entries must be
  // left out, not stored as null.
  Game::Zintar::Content::InstallPlayerModelRig(nullptr);
  auto* rig = sim.engine.GetScene().FindFirstActive<Game::Scripts::Behaviours::PlayerRenderModelContainerBehaviour>();
  ASSERT_NE(rig, nullptr);
  EXPECT_EQ(rig->Cameras.size(), 1u);
  EXPECT_EQ(rig->Cameras.count("CustomizationPanel"), 1u);
}

TEST(ModelDisplayContentTest, AJerseysSetEffectCarriesItsMenuAndMatchEffects) {
  testing_support::SimulatedEngine sim;
  const auto effect = Game::Zintar::Content::MakeSetEffectTemplate("Gold", {1.0f, 0.8f, 0.2f, 1.0f});
  GameObject* root = effect->Instantiate(nullptr);
  auto* behaviour = root->GetComponent<Game::Scripts::Behaviours::UniformSpecialEffectBehaviour>();
  ASSERT_NE(behaviour, nullptr);
  ASSERT_NE(behaviour->MenuEffect.Get(), nullptr);
  ASSERT_NE(behaviour->InGameEffect.Get(), nullptr);
  // Both effects hang under the instance made here, so they move and disappear with the jersey
  // that wears it.
  EXPECT_EQ(behaviour->MenuEffect->Parent(), root);
  EXPECT_EQ(behaviour->InGameEffect->Parent(), root);
  // The name of the active view decides which effect runs, and in the match view exactly one of
  // the two may be on.
  behaviour->ManageEffectsByActiveView("InGamePanel");
  EXPECT_FALSE(behaviour->MenuEffect->ActiveSelf());
  EXPECT_TRUE(behaviour->InGameEffect->ActiveSelf());
}

}  // namespace
