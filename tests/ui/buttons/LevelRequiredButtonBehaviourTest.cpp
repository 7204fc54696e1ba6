/*
 * Exercises a gate that keeps a menu button locked until the player's level is high enough, in its
 * upgrade and leaderboard variants. The fixture brings up a simulated run at level 3, and MakeGate
 * wires a button, a text and an icon into the gate before activating it. Each test then declares
 * the root initialised through the hub, which is when the gate first decides. The outcome is read
 * from the button, the text and the icon's position, and later level changes go through the static
 * PlayerData.
 */
#include "ui/buttons/LevelRequiredButtonBehaviour.h"

#include <gtest/gtest.h>

#include "core/config/GameConfig.h"
#include "core/models/PlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/localization/ContentFolder.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/ui/buttons/GateScene.h"
#include "ui/buttons/ButtonElement.h"
#include "ui/buttons/LevelRequiredLeaderboardButton.h"
#include "ui/buttons/LevelRequiredUpgradeButton.h"

namespace {

using Game::Scripts::Models::PlayerData;
using Game::Scripts::Views::Elements::ButtonElement;
using Game::Scripts::Views::Elements::LevelRequiredLeaderboardButton;
using Game::Scripts::Views::Elements::LevelRequiredUpgradeButton;

/// The upgrade and leaderboard entries of the menu, each with its level gate, for a player at level 3. The
/// upgrade level requirement is the built-in 5, the leaderboard's 1.
class LevelRequiredButtonBehaviourTest : public ::testing::Test {
 protected:
  LevelRequiredButtonBehaviourTest() {
    run.BringUp();
    PlayerData::SetLevel(3);
  }

  template <class Gate>
  Gate* MakeGate(const char* name) {
    engine::GameObject* object = engine::GameObject::Create(name);
    // The object stays inactive until the gate's fields are assigned, so whatever the gate does on
    // enable finds its button, text and image in place.
    object->SetActive(false);
    button = object->AddComponent<ButtonElement>();
    engine::GameObject* icon = engine::GameObject::Create("Icon", object);
    // The depth of 5 is deliberate test input: the positions expected later have z 0, whether the
    // gate is locked or open, so placing the image also flattens it.
    icon->GetTransform().SetLocalPosition({10.0f, 20.0f, 5.0f});
    text = engine::GameObject::Create("Requirement", object)->AddComponent<engine::ui::Text>();
    auto* gate = object->AddComponent<Gate>();
    gate->Button = button;
    gate->RequiredLevelText = text;
    gate->ButtonImage = icon->AddComponent<engine::ui::Image>();
    gate->ImagePositionChangeAmount = {0.0f, -30.0f};
    object->SetActive(true);
    image = &icon->GetTransform();
    return gate;
  }
  bool TextShown() const { return text->GetGameObject().ActiveSelf(); }

  // Declared before the run, so the texts are available during bring-up and outlive it.
  engine::Localization localization{engine::ContentFolder() / "localization"};
  ui_buttons_test::GateRun run;
  ButtonElement* button = nullptr;
  engine::ui::Text* text = nullptr;
  engine::Transform* image = nullptr;
};

TEST_F(LevelRequiredButtonBehaviourTest, NothingIsDecidedBeforeTheRootIsInitialised) {
  MakeGate<LevelRequiredUpgradeButton>("Upgrades");
  EXPECT_TRUE(button->IsEnabled());
  run.hub->DeclareInitialized();
  EXPECT_FALSE(button->IsEnabled());
}

TEST_F(LevelRequiredButtonBehaviourTest, BelowTheLevelTheButtonIsLockedWithTheRequirementAndTheImageMoved) {
  MakeGate<LevelRequiredUpgradeButton>("Upgrades");
  run.hub->DeclareInitialized();
  EXPECT_FALSE(button->IsEnabled());
  EXPECT_TRUE(TextShown());
  EXPECT_EQ(text->GetText(), "Unlocks at level 5");
  // The change amount is added to the starting position: y is 20 - 30 = -10.
  EXPECT_EQ(image->LocalPosition(), engine::Vector3(10.0f, -10.0f, 0.0f));
}

TEST_F(LevelRequiredButtonBehaviourTest, ReachingTheLevelWhileShownUnlocksWithoutANewEnable) {
  MakeGate<LevelRequiredUpgradeButton>("Upgrades");
  run.hub->DeclareInitialized();
  // Level 4 is still one short of 5, so the change is noticed but the button stays locked; the
  // next step to 5 shows that the comparison is inclusive.
  PlayerData::SetLevel(4);
  EXPECT_FALSE(button->IsEnabled());
  PlayerData::SetLevel(5);
  EXPECT_TRUE(button->IsEnabled()) << "exactly the required level";
  EXPECT_TRUE(TextShown());
  EXPECT_EQ(text->GetText(), "UPGRADE");
  EXPECT_EQ(image->LocalPosition(), engine::Vector3(10.0f, 20.0f, 0.0f));
}

TEST_F(LevelRequiredButtonBehaviourTest, TheLeaderboardEntryIsOpenFromLevelOneWithTheLeagueText) {
  PlayerData::SetLevel(1);
  MakeGate<LevelRequiredLeaderboardButton>("Leaderboard");
  run.hub->DeclareInitialized();
  EXPECT_TRUE(button->IsEnabled());
  EXPECT_EQ(text->GetText(), "League");
  EXPECT_EQ(image->LocalPosition(), engine::Vector3(10.0f, 20.0f, 0.0f));
}

TEST_F(LevelRequiredButtonBehaviourTest, AnUntranslatedUpgradeTermLeavesTheTextAsItWas) {
  auto* gate = MakeGate<LevelRequiredUpgradeButton>("Upgrades");
  // The path is replaced after activation but before the root is initialised. At level 3 the gate
  // first writes the locked text; at level 6 it unlocks the button, finds no term and leaves that
  // text standing.
  gate->UpgradeLocalizationPath = "Upgrades/Missing";
  run.hub->DeclareInitialized();
  PlayerData::SetLevel(6);
  EXPECT_TRUE(button->IsEnabled());
  EXPECT_EQ(text->GetText(), "Unlocks at level 5");
}

}  // namespace
