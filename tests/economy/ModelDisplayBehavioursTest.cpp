#include <gtest/gtest.h>

#include <string>

#include "economy/PlayerRenderModelContainerBehaviour.h"
#include "economy/UniformSpecialEffectBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/localization/ContentFolder.h"
#include "engine/localization/Localization.h"
#include "framework/navigation/ContentManagerBase.h"
#include "framework/navigation/OverlayManager.h"
#include "framework/navigation/PanelManager.h"
#include "framework/navigation/models/OverlayView.h"
#include "framework/navigation/models/PanelView.h"
#include "tests/support/SystemScreensScene.h"

namespace {

using engine::GameObject;
using Game::Scripts::Behaviours::PlayerRenderModelContainerBehaviour;
using Game::Scripts::Behaviours::UniformSpecialEffectBehaviour;
using testing_support::Shown;
namespace models = Qelvane::Plugins::QelNavigation::Models;
constexpr const char* kDefault = Qelvane::Plugins::QelNavigation::ContentManagerBase::kDefaultVariation;

/// A panel that reports closed as soon as it is closed.
class StandInPanel final : public models::PanelView {
 public:
  // The base class closes first and OnClosed follows within the same call, so the report needs
  // neither a closing animation nor a further frame.
  void Close() override {
    PanelView::Close();
    OnClosed();
  }
};

// Adds nothing to OverlayView; it is the concrete type that AddComponent instantiates.
class StandInOverlay final : public models::OverlayView {};

/// The system screens with stand-in panels and one overlay registered under the content types the tests open.
class ModelDisplayTest : public ::testing::Test {
 protected:
  ModelDisplayTest() {
    // The string is both the object's name and the key that ChangePanel looks up, so a test that
    // opens a further panel has to add its type here.
    for (const char* type : {"MainMenuPanel", "CustomizationPanel", "InGamePanel", "ShopPanel"}) {
      GameObject* object = GameObject::Create(type, &scene.panels->GetGameObject());
      object->SetActive(false);
      scene.panels->AddDefinition(type, *object->AddComponent<StandInPanel>(), kDefault);
    }
    GameObject* card = GameObject::Create("PlayerInfoOverlay", &scene.overlays->GetGameObject());
    card->SetActive(false);
    scene.overlays->AddDefinition("PlayerInfoOverlay", *card->AddComponent<StandInOverlay>(), kDefault);
  }

  // Queues the change without a transition, then runs half a second of scene time so that callers
  // can assert on the new screen right away.
  void ChangePanel(const std::string& type) {
    scene.panels->ChangePanel(type, models::NavigationType::Queue, models::PanelTransitionType::None);
    scene.StepSeconds(0.5);
  }

  // Declared before the scene, so it is built first and destroyed last and exists for the scene's
  // whole life.
  engine::Localization localization{engine::ContentFolder() / "localization"};
  testing_support::SystemScreensScene scene;
};

class PlayerRenderModelContainerTest : public ModelDisplayTest {
 protected:
  PlayerRenderModelContainerTest() {
    rig = GameObject::Create("PlayerModelRig");
    customizationCamera = GameObject::Create("CustomizationCamera", rig);
    cardCamera = GameObject::Create("PlayerCardCamera", rig);
    customizationCamera->SetActive(false);
    cardCamera->SetActive(false);
    auto* container = rig->AddComponent<PlayerRenderModelContainerBehaviour>();
    // One key is a panel and the other an overlay; MainMenuPanel and ShopPanel have no entry,
    // which the tests use as unmapped screens.
    container->Cameras = {{"CustomizationPanel", customizationCamera}, {"PlayerInfoOverlay", cardCamera}};
  }

  GameObject* rig = nullptr;
  GameObject* customizationCamera = nullptr;
  GameObject* cardCamera = nullptr;
};

TEST_F(PlayerRenderModelContainerTest, HidesItselfOnItsFirstFrameAndShowsOnlyWhileAMappedScreenIsOpen) {
  EXPECT_TRUE(Shown(rig)) << "authored shown";
  scene.Step();
  EXPECT_FALSE(Shown(rig)) << "hidden on its first frame";

  ChangePanel("ShopPanel");
  EXPECT_FALSE(Shown(rig)) << "an unlisted screen changes nothing";

  ChangePanel("CustomizationPanel");
  EXPECT_TRUE(Shown(rig));
  EXPECT_TRUE(Shown(customizationCamera));
  EXPECT_FALSE(Shown(cardCamera)) << "only the opened screen's camera";

  // MainMenuPanel is unmapped just like ShopPanel, yet the rig hides this time, because the mapped
  // CustomizationPanel has given way to it.
  ChangePanel("MainMenuPanel");
  EXPECT_FALSE(Shown(rig));
  EXPECT_FALSE(Shown(customizationCamera));
}

// The rig is inactive after its first frame, so it can only come back if its subscriptions outlast
// being switched off.
TEST_F(PlayerRenderModelContainerTest, FollowsOverlaysTooAndAHiddenRigStillHearsTheScreens) {
  scene.Step();
  ChangePanel("MainMenuPanel");
  ASSERT_NE(scene.overlays->Open("PlayerInfoOverlay"), nullptr);
  scene.StepSeconds(0.5);
  EXPECT_TRUE(Shown(rig));
  EXPECT_TRUE(Shown(cardCamera));
  scene.overlays->Close();
  scene.StepSeconds(0.5);
  EXPECT_FALSE(Shown(rig));
  EXPECT_FALSE(Shown(cardCamera));
}

TEST_F(PlayerRenderModelContainerTest, ADestroyedRigNoLongerListens) {
  scene.Step();
  GameObject::Destroy(rig);
  // This step lets the destruction take effect before the panel changes; a subscription left
  // behind would then be called for an object that is gone.
  scene.Step();
  ChangePanel("CustomizationPanel");
  EXPECT_EQ(scene.panels->ActivePanelView()->ContentType, "CustomizationPanel") << "the screens go on without it";
}

class UniformSpecialEffectTest : public ModelDisplayTest {
 protected:
  /// A jersey's effect object as the body spawns it: switched off, both effects shown as authored.
  UniformSpecialEffectBehaviour& MakeEffect() {
    effect = GameObject::Create("SetEffect");
    // Off before the behaviour is added, so enabling happens later in the test, when both effect
    // fields are already set.
    effect->SetActive(false);
    menu = GameObject::Create("MenuEffect", effect);
    match = GameObject::Create("InGameEffect", effect);
    auto* behaviour = effect->AddComponent<UniformSpecialEffectBehaviour>();
    behaviour->MenuEffect = menu;
    behaviour->InGameEffect = match;
    return *behaviour;
  }

  GameObject* effect = nullptr;
  GameObject* menu = nullptr;
  GameObject* match = nullptr;
};

TEST_F(UniformSpecialEffectTest, EnabledItAppliesTheOpenPanelAndFollowsEachChangeUntilDisabled) {
  // The panel opens before the effect exists, so no change event can reach it: its state on
  // enabling has to come from the panel that is already open.
  ChangePanel("CustomizationPanel");
  MakeEffect();
  effect->SetActive(true);
  EXPECT_TRUE(Shown(menu));
  EXPECT_FALSE(Shown(match)) << "applied at once on enabling";

  ChangePanel("InGamePanel");
  EXPECT_TRUE(Shown(match));
  EXPECT_FALSE(Shown(menu));
  ChangePanel("ShopPanel");
  EXPECT_TRUE(Shown(match)) << "another screen changes nothing";
  EXPECT_FALSE(Shown(menu));
  ChangePanel("MainMenuPanel");
  EXPECT_TRUE(Shown(menu));
  EXPECT_FALSE(Shown(match));

  // With the parent off neither child can be visible, so the checks below read the children's own
  // flags. MainMenuPanel left menu on and match off, and a behaviour still listening would swap
  // them on InGamePanel.
  effect->SetActive(false);
  ChangePanel("InGamePanel");
  EXPECT_TRUE(menu->ActiveSelf()) << "disabled, it no longer listens";
  EXPECT_FALSE(match->ActiveSelf());
}

TEST_F(UniformSpecialEffectTest, ManageEffectsByActiveViewTable) {
  struct Case {
    const char* type;
    bool menuShown;
    bool matchShown;
  };
  const Case cases[] = {{"MainMenuPanel", true, false},
                        {"CustomizationPanel", true, false},
                        {"InGamePanel", false, true},
                        {"GameOverPanel", false, true},
                        {"", false, true}};
  UniformSpecialEffectBehaviour& behaviour = MakeEffect();
  // The match effect is still on as authored, so the flags start as the opposite of the first case
  // and both have to change.
  menu->SetActive(false);
  // Each case starts from the one before: the last two keep the match effect InGamePanel showed.
  for (const Case& c : cases) {
    // Called directly on a behaviour that was never enabled, so GameOverPanel needs no registered
    // panel, and the flags are compared rather than visibility.
    behaviour.ManageEffectsByActiveView(c.type);
    EXPECT_EQ(menu->ActiveSelf(), c.menuShown) << c.type;
    EXPECT_EQ(match->ActiveSelf(), c.matchShown) << c.type;
  }
}

}  // namespace
