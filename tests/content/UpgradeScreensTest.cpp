/*
 * Runs the upgrade screens as a player meets them: from the main menu through the two tutorial
 * steps to a purchase, and on screens of both orientations. BringUp prepares the saved data, the
 * game, the screens and the tutorial in that order, and must be the first call in each test. Taps
 * go through the event system at screen positions, so they depend on layout and on what lies on
 * top. Results are read from the player data and the views, after time has been stepped for them
 * to catch up.
 */
#include "content/UpgradeScreens.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "content/ScreenManagers.h"
#include "core/config/GameConfig.h"
#include "core/models/PlayerData.h"
#include "economy/RewardedUpgradeElement.h"
#include "economy/RewardedUpgradePopup.h"
#include "economy/RewardedUpgradePopupParams.h"
#include "economy/UpgradeController.h"
#include "economy/UpgradeItemListElement.h"
#include "economy/UpgradeMenuItemElement.h"
#include "economy/UpgradePanel.h"
#include "engine/core/GameObject.h"
#include "engine/localization/ContentFolder.h"
#include "engine/localization/Localization.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScreen.h"
#include "flow/MainMenuPanel.h"
#include "flow/TutorialController.h"
#include "framework/navigation/PanelManager.h"
#include "framework/navigation/PopupManager.h"
#include "framework/navigation/models/PopupView.h"
#include "framework/utility/ObservableList.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/PlayerDataRun.h"
#include "ui/buttons/ButtonElement.h"
#include "ui/tutorial/ClickUpgradesButtonTutorial.h"

namespace {

using engine::GameObject;
using engine::ui::RectTransform;
using Game::Scripts::Controllers::TutorialController;
using Game::Scripts::Controllers::UpgradeController;
using Game::Scripts::Models::GameConfig;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::Views::RewardedUpgradePopup;
using Game::Scripts::Views::Elements::ClickUpgradesButtonTutorial;
using Game::Scripts::Views::Elements::UpgradeMenuItemElement;
using Game::Scripts::Views::Panels::MainMenuPanel;
using Game::Scripts::Views::Panels::UpgradePanel;

/// left, bottom, right, top in screen pixels.
using Box = std::array<float, 4>;

// Corners run round the rectangle from the bottom left, so 0 and 2 are opposite ones and describe
// the whole box as long as it is not rotated.
Box ScreenBox(const RectTransform& rect) {
  const auto corners = rect.GetWorldCorners();
  return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
}
// The cast is needed because the rectangle lookup takes a mutable object; the box is only read
// from it.
Box ScreenBox(const GameObject& object) { return ScreenBox(RectTransform::Of(const_cast<GameObject&>(object))); }

// Touching the edge is allowed: on a 1280 × 720 screen the box 0, 0, 1280, 720 still passes.
bool OnScreen(const Box& box) {
  return box[0] >= 0.0f && box[1] >= 0.0f && box[2] <= engine::ui::UiScreen::Width() &&
         box[3] <= engine::ui::UiScreen::Height();
}

/// The game brought up offline with the upgrades flag on, for a player at the upgrade level requirement with 500
/// coins, at the screen size given, with the authored screens, their tutorial steps on the scene's tutorial
/// controller and the event system taking the finger.
class UpgradeScreensTest : public ::testing::Test {
 protected:
  // The screen size, the saved values and the flag are set before the game comes up, so that it
  // starts with them. The tutorial steps come after the screen managers because they are given the
  // panels.
  void BringUp(int width, int height) {
    engine::ui::UiScreen::SetSize(static_cast<float>(width), static_cast<float>(height));
    run.store->SetInt("Level", 5);
    // Enough to tell a free purchase from a paid one: the balance must stay at 500, and the first
    // row's price of 1000 is out of reach.
    run.store->SetFloat("CurrencyAmount", 500.0f);
    GameConfig::Instance().UpgradesEnabled = true;
    tutorials = GameObject::Create("TutorialController")->AddComponent<TutorialController>();
    run.BringUp();
    managers = Game::Zintar::Content::InstallScreenManagers();
    Game::Zintar::Content::InstallTutorialSteps(*tutorials, *managers.Panels);
    run.sim.StepSeconds(1.0);
    ASSERT_TRUE(UpgradeController::Enabled());
    ASSERT_TRUE(managers.Panels->CompareActiveContentType("MainMenuPanel"));
    menu = dynamic_cast<MainMenuPanel*>(managers.Panels->ActivePanelView());
    // Fetched while the main menu is still the active panel, so the tests hold the view before it
    // is opened.
    panel = dynamic_cast<UpgradePanel*>(managers.Panels->GetPanelView("UpgradePanel"));
    ASSERT_NE(panel, nullptr);
  }

  /// Presses and releases the finger at the middle of the object's rectangle.
  void Tap(const GameObject& object) {
    // The box 100, 50, 300, 110 gives the centre 200, 80.
    const Box box = ScreenBox(object);
    const engine::ui::Vector2 centre{(box[0] + box[2]) / 2.0f, (box[1] + box[3]) / 2.0f};
    events.Input().Press(centre);
    // A frame between press and release lets the event system see them as two separate events,
    // which together make a click.
    run.sim.StepFrames(1);
    events.Input().Release(centre);
    run.sim.StepFrames(1);
  }
  GameObject& UpgradesButton() const {
    return menu->UpgradeButtonContainer->GetComponentInChildren<Game::Scripts::Views::Elements::ButtonElement>()
        ->GetGameObject();
  }
  // Gives null when the row is missing or of another kind, so the tests check it before first
  // using a row.
  UpgradeMenuItemElement* Row(int index) const {
    return dynamic_cast<UpgradeMenuItemElement*>(panel->UpgradeItemList->Row(index));
  }
  // Joins the ids in stored order with a space after each, the last one included, which is why the
  // expected strings end in a space.
  static std::string Steps() {
    std::string ids;
    for (const std::string& id : PlayerData::CompletedTutorials().Items()) ids += id + " ";
    return ids;
  }

  testing_support::LogRecorder recorder;
  // Declared before the tween manager and the event system, which are built on its engine and have
  // to be destroyed before it.
  testing_support::PlayerDataRun run;
  engine::Localization localization{engine::ContentFolder() / "localization", "en"};
  engine::tween::TweenManager tweens{run.sim.engine};
  engine::ui::EventSystem events{run.sim.engine};
  // These pointers stay null until BringUp fills them in.
  TutorialController* tutorials = nullptr;
  Game::Zintar::Content::ScreenManagers managers;
  MainMenuPanel* menu = nullptr;
  UpgradePanel* panel = nullptr;
};

TEST_F(UpgradeScreensTest, TheTutorialGuidesToTheUpgradesButtonThenToTheFreeShootingRowAndStoresBothSteps) {
  BringUp(1280, 720);
  ASSERT_EQ(tutorials->Tutorials.size(), 2u);
  EXPECT_TRUE(TutorialController::Enabled());
  auto* guide = menu->GetGameObject().GetComponentInChildren<ClickUpgradesButtonTutorial>();
  ASSERT_NE(guide, nullptr) << "the first step shows on the main menu";
  // The step gives the button a canvas of its own with a fixed sorting order, which lifts it above
  // the rest of the menu.
  engine::ui::Canvas* lifted = UpgradesButton().GetComponent<engine::ui::Canvas>();
  ASSERT_NE(lifted, nullptr);
  EXPECT_EQ(lifted->SortingOrder(), ClickUpgradesButtonTutorial::kCanvasSortingOrder);
  EXPECT_TRUE(guide->LayoutZeroHandAnim->ActiveInHierarchy());

  // A single tap does two things: it completes the first step and, through the button itself,
  // opens the panel where the second step waits.
  Tap(UpgradesButton());
  run.sim.StepSeconds(0.5);
  EXPECT_EQ(Steps(), "ClickUpgradesButtonTutorial ");
  ASSERT_TRUE(managers.Panels->CompareActiveContentType("UpgradePanel"));
  ASSERT_NE(Row(1), nullptr);
  EXPECT_EQ(Row(1)->Data().UpgradeId(), "ShootingPower");
  EXPECT_FLOAT_EQ(Row(1)->Data().Price(), 0.0f) << "the guided row is free";
  EXPECT_TRUE(Row(1)->FreeTextContainer->ActiveInHierarchy());
  // Only the guided row is free; its neighbour keeps its normal price.
  EXPECT_FLOAT_EQ(Row(0)->Data().Price(), 1000.0f);
  EXPECT_TRUE(TutorialController::TutorialActive());

  // The level goes up to 1 while the coins stay at 500, so the purchase was really free. Storing
  // the second step also leaves no tutorial in progress or available.
  Tap(Row(1)->BuyButton->GetGameObject());
  EXPECT_EQ(PlayerData::ShootingPowerUpgradeLevel(), 1);
  EXPECT_FLOAT_EQ(PlayerData::CurrencyAmount(), 500.0f);
  EXPECT_EQ(Steps(), "ClickUpgradesButtonTutorial BuyShootingUpgradeTutorial ");
  EXPECT_FALSE(TutorialController::TutorialInProgress());
  EXPECT_EQ(tutorials->AvailableTutorialCount(), 0);
  // The row's text is read after some time has passed, while the player data above is already
  // right directly after the tap.
  run.sim.StepSeconds(0.5);
  EXPECT_EQ(Row(1)->ProgressText->GetText(), "1/10");
}

TEST_F(UpgradeScreensTest, TheUpgradeScreensFitALandscapeAndAPortraitScreenWithEveryTermInEnglish) {
  BringUp(1280, 720);
  // The screens are built once and then resized, so the portrait round also checks that they lay
  // themselves out anew.
  for (const auto [width, height] : {std::array<int, 2>{1280, 720}, std::array<int, 2>{720, 1280}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    engine::ui::UiScreen::SetSize(static_cast<float>(width), static_cast<float>(height));
    // Calls the button's handler directly, as this test is about layout and not about reaching the
    // button.
    menu->OnUpgradeButtonClicked();
    run.sim.StepSeconds(0.5);
    ASSERT_TRUE(managers.Panels->CompareActiveContentType("UpgradePanel"));
    for (int i = 0; i < 5; ++i) {
      ASSERT_NE(Row(i), nullptr);
      EXPECT_TRUE(OnScreen(ScreenBox(Row(i)->GetGameObject()))) << "row " << i;
      EXPECT_TRUE(OnScreen(ScreenBox(Row(i)->BuyButton->GetGameObject()))) << "row " << i;
    }
    // Back to the main menu, both to measure its button there and because the next round opens the
    // panel from it again.
    panel->OnHomeButtonClicked();
    run.sim.StepSeconds(0.5);
    EXPECT_TRUE(OnScreen(ScreenBox(UpgradesButton())));
    auto* rewarded = dynamic_cast<RewardedUpgradePopup*>(managers.Popups->Open(
        std::make_shared<Game::Scripts::Models::RewardedUpgradePopupParams>(
            UpgradeController::GetFreeSpeed(UpgradeController::GetPlayerUpgrades()))));
    ASSERT_NE(rewarded, nullptr);
    run.sim.StepSeconds(0.5);
    EXPECT_TRUE(OnScreen(ScreenBox(rewarded->RewardedButton->GetGameObject())));
    EXPECT_TRUE(OnScreen(ScreenBox(rewarded->UpgradeElement->GetGameObject())));
    // Closed before the next size is set, so that the popup does not lie over the panel in the
    // next round.
    managers.Popups->CloseNow();
    run.sim.StepSeconds(0.5);
  }
  // The recorder has listened since before the game came up, so this covers the menu, the panel
  // and the popup in both orientations.
  EXPECT_FALSE(recorder.Contains(engine::LogType::Error, "Localization:"))
      << testing::PrintToString(recorder.Messages(engine::LogType::Error));
}

}  // namespace
