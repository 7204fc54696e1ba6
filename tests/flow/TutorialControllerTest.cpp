/*
 * Checks, by comparing string traces, when tutorial steps start, in what order they run and what
 * gets stored. The fixture brings the game up, builds screens and a controller with two steps, and
 * subscribes handlers that append to `calls`; the steps append to the same list, so one comparison
 * covers the order across both. Tests set the level, the flag and the stored ids, call
 * `TutorialController::Initialize`, open panels and report progress by hand. The active panel at
 * `Initialize` matters: on the main menu the check happens at once, elsewhere it waits for the
 * main menu to open.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config/GameConfig.h"
#include "core/models/PlayerData.h"
#include "economy/UpgradeController.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "flow/TutorialController.h"
#include "framework/utility/ObservableList.h"
#include "tests/framework/navigation/NavigationTestScene.h"
#include "tests/support/PlayerDataRun.h"

namespace {

using engine::GameObject;
using Game::Scripts::Controllers::TutorialController;
using Game::Scripts::Controllers::UpgradeController;
using Game::Scripts::Models::GameConfig;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::Views::Elements::TutorialElement;
using Qelvane::Plugins::QelNavigation::Models::NavigationType;
using Qelvane::Plugins::QelNavigation::Models::PanelTransitionType;
using Calls = std::vector<std::string>;

/// A step that records being initiated and reports started or completed when the test says so.
class TestStep final : public TutorialElement {
 public:
  // Must be set before the step is initiated, since `InitiateTutorial` writes through it
  // unchecked; `AddStep` does this.
  Calls* calls = nullptr;
  void ReportStarted() { Started(); }
  void ReportCompleted() { Completed(); }

 protected:
  void InitiateTutorial() override { calls->push_back("initiate " + Id); }
};

/// The game brought up with the upgrades flag off (so the hub's start-up leaves the tutorial alone), then the flag
/// turned on for a player at the upgrade level requirement, over screens with the main menu and a shop panel and a
/// tutorial controller with the steps "A" and "B".
class TutorialControllerTest : public ::testing::Test {
 protected:
  TutorialControllerTest() {
    run.BringUp();
    // The screens come once the game is up, so that the hub's bring-up opens no main menu of its own.
    Step(2);
    screens = nav_test::BuildScreens({.panels = {"MainMenuPanel", "ShopPanel"}});
    Step(2);
    // The flag has to be on by the time a test calls `TutorialController::Initialize`, which
    // otherwise leaves `Initialized` false. Level 5 is just enough; level 4 starts nothing.
    GameConfig::Instance().UpgradesEnabled = true;
    UpgradeController::Initialize();
    PlayerData::SetLevel(5);
    controller = GameObject::Create("Tutorials")->AddComponent<TutorialController>();
    a = AddStep("A");
    b = AddStep("B");
    // The handlers read the flags as the event fires, so "waiting A 1/0" means in progress but not
    // yet active.
    tokens.push_back(TutorialController::AddWaitingForTutorialHandler(
        [this](TutorialElement& step) { calls.push_back("waiting " + step.GetId() + Flags()); }));
    tokens.push_back(TutorialController::AddTutorialStartedHandler(
        [this](TutorialElement& step) { calls.push_back("started " + step.GetId() + Flags()); }));
    tokens.push_back(TutorialController::AddTutorialCompletedHandler([this](TutorialElement& step) {
      // Reads 1 only if the id is already in the player's list when the event fires, which pins
      // storing before reporting.
      calls.push_back("completed " + step.GetId() + Flags() + " stored " +
                      std::to_string(PlayerData::CompletedTutorials().Contains(step.GetId())));
    }));
  }

  TestStep* AddStep(const std::string& id) {
    TestStep* step = GameObject::Create(id, &controller->GetGameObject())->AddComponent<TestStep>();
    step->Id = id;
    step->calls = &calls;
    // List order is run order: the first step whose id isn't stored gets picked.
    controller->Tutorials.push_back(step);
    return step;
  }
  /// " progress/active" as the two flags read now.
  static std::string Flags() {
    std::string flags = TutorialController::TutorialInProgress() ? " 1/" : " 0/";
    flags += TutorialController::TutorialActive() ? "1" : "0";
    return flags;
  }
  // Queues the change and steps half a second so that it is finished before the caller goes on. A
  // failed `ASSERT_TRUE` leaves this function but not the test that called it.
  void Open(const std::string& panel) {
    screens.panels->ChangePanel(panel, NavigationType::Queue, PanelTransitionType::None);
    StepSeconds(0.5);
    ASSERT_TRUE(screens.panels->CompareActiveContentType(panel));
  }
  void Step(int frames) { run.sim.StepFrames(frames, nav_test::kFrame); }
  void StepSeconds(double seconds) { run.sim.StepSeconds(seconds, nav_test::kFrame); }

  Calls calls;
  testing_support::PlayerDataRun run;
  // Built on the engine inside `run`, so it has to stay declared after it.
  engine::tween::TweenManager tweens{run.sim.engine};
  nav_test::Screens screens;
  TutorialController* controller = nullptr;
  TestStep* a = nullptr;
  TestStep* b = nullptr;
  // Members are destroyed in reverse order, so the tokens go first, while `calls`, which the
  // handlers write to, still exists.
  std::vector<engine::Subscription> tokens;
};

TEST_F(TutorialControllerTest, OnTheMainMenuTheStepsRunOneAfterAnotherAndEachCompletedIdIsStored) {
  Open("MainMenuPanel");
  TutorialController::Initialize();
  EXPECT_TRUE(TutorialController::Initialized());
  EXPECT_TRUE(TutorialController::Enabled());
  EXPECT_EQ(calls, (Calls{"waiting A 1/0", "initiate A"}));

  // No frame is stepped from here on. When the completed event fires both flags are down and the
  // id is stored; B is then initiated inside the same `ReportCompleted` call.
  a->ReportStarted();
  a->ReportCompleted();
  EXPECT_EQ(calls, (Calls{"waiting A 1/0", "initiate A", "started A 1/1", "completed A 0/0 stored 1", "waiting B 1/0",
                          "initiate B"}))
      << "the next step starts at once, without waiting for the main menu";
  b->ReportStarted();
  b->ReportCompleted();
  EXPECT_EQ(calls.back(), "completed B 0/0 stored 1");
  EXPECT_EQ(PlayerData::CompletedTutorials().Items(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(controller->GetFirstAvailableTutorial(), nullptr);
  EXPECT_EQ(controller->AvailableTutorialCount(), 0);
}

TEST_F(TutorialControllerTest, AStepThatReportsCompletedTwiceIsStoredOnceAndStartsTheNextOnce) {
  Open("MainMenuPanel");
  TutorialController::Initialize();
  a->ReportStarted();
  a->ReportCompleted();
  // A is no longer the step under way, so its second completion and its late start have no effect
  // on B or on the trace.
  a->ReportCompleted();
  a->ReportStarted();
  EXPECT_EQ(PlayerData::CompletedTutorials().Items(), std::vector<std::string>{"A"});
  EXPECT_EQ(calls, (Calls{"waiting A 1/0", "initiate A", "started A 1/1", "completed A 0/0 stored 1", "waiting B 1/0",
                          "initiate B"}));
  EXPECT_TRUE(TutorialController::TutorialInProgress()) << "B is still under way";
}

TEST_F(TutorialControllerTest, WithEveryStepDoneNothingStartsAndTheMainMenuIsStillFollowed) {
  // Stored in the opposite order to the list: what counts is whether an id is present, not where.
  PlayerData::CompletedTutorials().Add("B");
  PlayerData::CompletedTutorials().Add("A");
  EXPECT_EQ(controller->AvailableTutorialCount(), 0);
  TutorialController::Initialize();
  Open("MainMenuPanel");
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(TutorialController::Enabled());
  EXPECT_TRUE(TutorialController::Initialized());

  // With A still stored, removing B makes the second step the first available one. The shop has to
  // come in between, because the main menu is already active and must open anew to trigger a
  // check.
  PlayerData::CompletedTutorials().Remove("B");
  EXPECT_EQ(controller->GetFirstAvailableTutorial(), b);
  Open("ShopPanel");
  EXPECT_TRUE(calls.empty()) << "only the main menu's opening checks";
  Open("MainMenuPanel");
  EXPECT_EQ(calls, (Calls{"waiting B 1/0", "initiate B"}));
  EXPECT_TRUE(TutorialController::Enabled());
}

TEST_F(TutorialControllerTest, BelowTheUpgradeLevelNothingStartsUntilAMainMenuOpeningFindsTheLevelReached) {
  PlayerData::SetLevel(4);
  // Being on the shop makes `Initialize` wait for the main menu to open instead of checking at
  // once.
  Open("ShopPanel");
  TutorialController::Initialize();
  Open("MainMenuPanel");
  EXPECT_TRUE(calls.empty());

  PlayerData::SetLevel(5);
  Open("ShopPanel");
  Open("MainMenuPanel");
  EXPECT_EQ(calls, (Calls{"waiting A 1/0", "initiate A"}));
  a->ReportCompleted();
  b->ReportCompleted();
  calls.clear();
  // Makes both ids available again, so the silence that follows isn't for want of a step to start.
  PlayerData::CompletedTutorials().Clear();
  Open("ShopPanel");
  Open("MainMenuPanel");
  EXPECT_TRUE(calls.empty()) << "once a step started, the main menu is no longer followed";
}

TEST_F(TutorialControllerTest, ACheckRunAtOnceOnTheMainMenuIsNotRepeated) {
  PlayerData::SetLevel(4);
  Open("MainMenuPanel");
  TutorialController::Initialize();
  // The level is now enough, but the check already ran at level 4 inside `Initialize`, and later
  // openings bring no other.
  PlayerData::SetLevel(5);
  Open("ShopPanel");
  Open("MainMenuPanel");
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(TutorialController::Enabled());
}

TEST_F(TutorialControllerTest, AnEmptyListNeverStartsAnything) {
  controller->Tutorials.clear();
  TutorialController::Initialize();
  Open("MainMenuPanel");
  Open("ShopPanel");
  Open("MainMenuPanel");
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(TutorialController::Enabled());
  EXPECT_FALSE(TutorialController::TutorialInProgress());
}

TEST_F(TutorialControllerTest, WithTheUpgradesFlagOffStartUpDoesNothing) {
  // The fixture had turned the flag on, so this shows that `Initialize` goes by its current value.
  GameConfig::Instance().UpgradesEnabled = false;
  Open("MainMenuPanel");
  TutorialController::Initialize();
  Open("ShopPanel");
  Open("MainMenuPanel");
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(TutorialController::Initialized());
}

TEST(TutorialControllerStartUpTest, TheHubStartsTheUpgradesAndTheTutorialWhenTheFlagIsOn) {
  testing_support::PlayerDataRun run;
  // Set before `BringUp`, since the hub goes by it while starting. The fixture above can't be used
  // here, as it brings the game up with the flag off.
  GameConfig::Instance().UpgradesEnabled = true;
  run.BringUp();
  run.sim.StepFrames(2);
  EXPECT_TRUE(UpgradeController::Initialized());
  EXPECT_TRUE(TutorialController::Initialized());
}

}  // namespace
