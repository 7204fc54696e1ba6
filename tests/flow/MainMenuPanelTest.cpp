/*
 * Opens the game's installed screens on a simulated engine and checks what the main menu shows and
 * where its controls lead. The fixture brings the game up, installs the screens and sets the
 * balance, then tests open the menu through OpenMenu, which hands the panel manager a level and a
 * bonus. Time moves just when a test steps frames or seconds, so each check on an animation or a
 * panel change follows a step long enough for it. Results are read from the live elements, the
 * panel and popup managers, and the hub.
 */
#include "flow/MainMenuPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/ScreenManagers.h"
#include "core/config/GameConfig.h"
#include "core/models/PlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/localization/ContentFolder.h"
#include "engine/localization/Localization.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "flow/LoadingPanel.h"
#include "flow/MainMenuPanelParams.h"
#include "framework/navigation/PanelManager.h"
#include "framework/navigation/PopupManager.h"
#include "framework/navigation/models/NavigationType.h"
#include "tests/support/PlayerDataRun.h"
#include "ui/DynamicCurrencyBehaviour.h"
#include "ui/LevelBarElement.h"
#include "ui/buttons/ButtonElement.h"
#include "ui/buttons/PlayButtonElement.h"
#include "ui/settings/DropdownMenuElement.h"
#include "ui/settings/LanguageButtonElement.h"
#include "ui/settings/VibrationEnablerButton.h"

namespace {

namespace nav = Qelvane::Plugins::QelNavigation;
using Game::Scripts::Models::MainMenuPanelParams;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::Views::Panels::MainMenuPanel;

/// The authored screens over a brought-up game with 500 coins, one win into world 1.
class MainMenuPanelTest : public ::testing::Test {
 protected:
  // The order matters: the game is brought up before the screens are installed, and the panel view
  // is looked up after two frames. The balance is set here, before a test opens the menu, because
  // the coin counter takes its target from it.
  MainMenuPanelTest() {
    run.BringUp();
    managers = Game::Zintar::Content::InstallScreenManagers();
    run.sim.StepFrames(2);
    PlayerData::SetCurrencyAmount(500.0f);
    PlayerData::SetWinCountAtCurrentWorld(1);
    menu = dynamic_cast<MainMenuPanel*>(managers.Panels->GetPanelView("MainMenuPanel"));
    played = MainMenuPanel::PlayButtonClicked().Subscribe([this] { ++plays; });
  }

  /// Changes to the main menu with the request and lets it open.
  void OpenMenu(int level, int bonusCoins) {
    managers.Panels->ChangePanel(std::make_shared<MainMenuPanelParams>(level, bonusCoins));
    run.sim.StepFrames(3);
  }
  std::string CoinText() const { return menu->CurrencyBehaviour->CurrencyText->GetText(); }

  // Members are built in this order and destroyed in reverse: tweens needs the engine inside run,
  // and the play subscription goes before the counter its callback writes to.
  testing_support::PlayerDataRun run;
  engine::Localization localization{engine::ContentFolder() / "localization", "en"};
  engine::tween::TweenManager tweens{run.sim.engine};
  Game::Zintar::Content::ScreenManagers managers;
  MainMenuPanel* menu = nullptr;
  int plays = 0;
  engine::Subscription played;
};

TEST_F(MainMenuPanelTest, TheMenuCountsUpItsBonusCoinsShowsTheLevelBarAndPlayStartsAMatch) {
  ASSERT_NE(menu, nullptr);
  OpenMenu(7, 120);
  const int shown = std::stoi(CoinText());
  // The counter starts at 500 - 120 = 380, and the three frames stepped by OpenMenu may already
  // have counted part of the way up, so a range is accepted instead of an exact number.
  EXPECT_TRUE(shown >= 380 && shown < 400) << shown << ": the bonus is taken off at once and counted up";
  run.sim.StepSeconds(2.0);
  EXPECT_EQ(CoinText(), "500") << "and counted up to the balance";
  Game::Scripts::UI::LevelBarElement* bar = menu->LevelBarElement.Get();
  EXPECT_TRUE(bar->LevelBarParentObject->ActiveSelf());
  EXPECT_EQ(bar->CurrentLevelText->GetText(), "LEVEL 7") << "the bar shows the request's level";

  auto* play = menu->GetGameObject().GetComponentInChildren<Game::Scripts::Views::Elements::PlayButtonElement>();
  ASSERT_NE(play, nullptr);
  // The button is driven by a press and a release sharing one event, and the pair must count as
  // one play.
  engine::ui::PointerEventData press;
  play->OnPointerDown(press);
  play->OnPointerUp(press);
  EXPECT_EQ(plays, 1);

  managers.Panels->Close();
  run.sim.StepFrames(1);
  EXPECT_FALSE(bar->LevelBarParentObject->ActiveSelf()) << "closing hides the level bar";
  OpenMenu(8, 0);
  EXPECT_TRUE(bar->LevelBarParentObject->ActiveInHierarchy()) << "and the next open shows it again";
  EXPECT_EQ(bar->CurrentLevelText->GetText(), "LEVEL 8");
}

TEST_F(MainMenuPanelTest, WithoutABonusTheCounterShowsTheBalanceWithoutCounting) {
  OpenMenu(1, 0);
  EXPECT_EQ(CoinText(), "500");
  EXPECT_FLOAT_EQ(menu->CurrencyBehaviour->LastDisplayedCoin(), 500.0f);
}

TEST_F(MainMenuPanelTest, TheLeaguesButtonFollowsTheLeaguesSwitchFromLevelThreeOnly) {
  // A fresh object stands in for the menu's leaderboard container, so each case can choose the
  // active state it has before the menu opens.
  engine::GameObject* container = engine::GameObject::Create("LeaderboardButton", &menu->GetGameObject());
  menu->LeaderboardButtonContainer = container;
  struct Case {
    int level;
    bool authoredActive;
    bool shown;
  };
  // The switch is on by default.
  for (const Case& c : {Case{2, false, false}, Case{2, true, true}, Case{3, false, true}}) {
    PlayerData::SetLevel(c.level);
    container->SetActive(c.authoredActive);
    OpenMenu(c.level, 0);
    EXPECT_EQ(container->ActiveSelf(), c.shown) << "level " << c.level;
    // The menu is closed and given frames to finish, so the next case goes through a real opening
    // and not a change to a panel that is already active.
    managers.Panels->Close();
    run.sim.StepFrames(3);
  }
}

TEST_F(MainMenuPanelTest, TheSettingsDropdownSlidesOpenAndItsLanguageButtonOpensTheLanguageChooser) {
  OpenMenu(1, 0);
  auto* dropdown = menu->GetGameObject().GetComponentInChildren<Game::Scripts::Views::Elements::DropdownMenuElement>();
  ASSERT_NE(dropdown, nullptr);
  dropdown->DropdownButton->CustomAction.Invoke();
  run.sim.StepSeconds(0.5);
  EXPECT_TRUE(dropdown->DropdownOpened());
  // Passing true includes inactive children in the search. It is needed here because the toggle
  // has already deactivated its own object, as the check below confirms.
  auto* vibration =
      dropdown->GetGameObject().GetComponentInChildren<Game::Scripts::Views::Elements::VibrationEnablerButton>(true);
  ASSERT_NE(vibration, nullptr);
  EXPECT_FALSE(vibration->GetGameObject().ActiveSelf()) << "the vibration toggle hides itself";
  auto* language =
      dropdown->GetGameObject().GetComponentInChildren<Game::Scripts::Views::Elements::LanguageButtonElement>();
  ASSERT_NE(language, nullptr);
  language->Button->OnClick().Invoke();
  run.sim.StepSeconds(0.5);
  EXPECT_TRUE(managers.Popups->CompareActiveContentType("LanguagePopup"));
  EXPECT_FALSE(dropdown->DropdownOpened()) << "a popup opening closes the dropdown";
}

TEST_F(MainMenuPanelTest, TheLoadingPanelRecordsTheLanguageTheGameStartedIn) {
  managers.Panels->ChangePanel("LoadingPanel", nav::Models::NavigationType::Queue,
                               nav::Models::PanelTransitionType::None);
  // With no transition to wait for, two frames are enough for the panel to become active and for
  // the language to be recorded in the hub.
  run.sim.StepFrames(2);
  EXPECT_TRUE(managers.Panels->CompareActiveContentType("LoadingPanel"));
  EXPECT_EQ(run.Hub().InitialSystemLanguage, "English");
  EXPECT_EQ(run.Hub().InitialSystemLanguageCode, "en");
}

}  // namespace
