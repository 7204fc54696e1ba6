/*
 * Checks how a coin counter animates its text towards the player's balance and how it is raised
 * above the screen meanwhile. Tests change the balance through PlayerData, step frames of fixed
 * length and read the label. An active counter counts, whereas one that was disabled catches up at
 * once when enabled. With lifting on, its object sorts at order 1500 during the count and shortly
 * after, then gets its former canvas state back.
 */
#include "ui/CurrencyBehaviour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/models/PlayerData.h"
#include "engine/base/Culture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/PlayerDataRun.h"

namespace {

using engine::GameObject;
using engine::ui::Canvas;
using engine::ui::Text;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::UI::CurrencyBehaviour;

// Frames of 1/16 s: a count down of 1,000 coins in 0.5 s moves exactly 125 coins a frame.
constexpr double kFrame = 0.0625;

// Options for MakeCounter; a test names just those that differ from the defaults.
struct CounterSetup {
  bool updateOnEnable = false;
  bool lift = false;
  /// The counter's object has a canvas of its own before any lift, not sorting on its own, at order 3.
  bool ownCanvas = false;
};

/// A screen canvas, a player with 1,000 coins and the coin counters made on it. The device culture groups
/// digits with dots, so a counter that followed it would show "1.000".
class CurrencyBehaviourTest : public ::testing::Test {
 protected:
  CurrencyBehaviourTest() {
    engine::Culture::SetDevice(engine::Culture::FromName("de-DE"));
    run.BringUp();
    PlayerData::SetCurrencyAmount(1000.0f);
    screen = GameObject::Create("Screen")->AddComponent<Canvas>();
  }

  CurrencyBehaviour& MakeCounter(CounterSetup setup) {
    GameObject* object = GameObject::Create("Coins", &screen->GetGameObject());
    // Inactive while being assembled, so that the counter is first enabled with its text and
    // options already set.
    object->SetActive(false);
    if (setup.ownCanvas) object->AddComponent<Canvas>()->SetSortingOrder(3);
    // The fixture remembers the latest counter's label only, so Shown always refers to the last
    // one made.
    text = GameObject::Create("Amount", object)->AddComponent<Text>();
    auto* counter = object->AddComponent<CurrencyBehaviour>();
    counter->CurrencyText = text;
    counter->UpdateOnEnable = setup.updateOnEnable;
    counter->UpdateSortingWhenAnimating = setup.lift;
    object->SetActive(true);
    return *counter;
  }

  std::string Shown() const { return text->GetText(); }
  /// Frames until the counter shows the text (at most limit); -1 when it never does.
  int FramesUntilShown(const std::string& expected, int limit = 100) {
    // Frames are counted from 1, so any positive result means the text appeared. A text that is
    // already showing is still looked for only after a step.
    for (int frame = 1; frame <= limit; ++frame) {
      run.sim.StepFrames(1, kFrame);
      if (Shown() == expected) return frame;
    }
    return -1;
  }
  /// The canvases of the counter's object that stay past this frame.
  static std::vector<Canvas*> Canvases(const CurrencyBehaviour& counter) {
    std::vector<Canvas*> canvases;
    counter.GetGameObject().GetComponents(canvases);
    std::erase_if(canvases, [](Canvas* canvas) { return canvas->IsDestroyRequested(); });
    return canvases;
  }
  static bool IsLifted(const CurrencyBehaviour& counter) {
    std::vector<Canvas*> canvases = Canvases(counter);
    // Needs exactly one remaining canvas that sorts by itself at 1500; a leftover second canvas
    // counts as not lifted.
    return canvases.size() == 1 && canvases[0]->OverrideSorting() && canvases[0]->SortingOrder() == 1500;
  }

  testing_support::LogRecorder recorder;
  testing_support::PlayerDataRun run;
  Canvas* screen = nullptr;
  Text* text = nullptr;
};

TEST_F(CurrencyBehaviourTest, ACounterCountsUpInOneAndAHalfSecondsAndDownInHalfASecond) {
  CurrencyBehaviour& counter = MakeCounter({});
  EXPECT_EQ(Shown(), "1,000");

  PlayerData::SetCurrencyAmount(1250.0f);
  EXPECT_EQ(Shown(), "1,000") << "the text counts, it does not jump";
  // Twelve frames of 1/16 s are 0.75 s, half of the upward count.
  run.sim.StepFrames(12, kFrame);
  // Cuts off the leading "1,", so "1,125" gives 125, the middle of the way from 1,000 to 1,250.
  const int halfway = std::stoi(Shown().substr(2));
  EXPECT_GT(halfway, 100);
  EXPECT_LT(halfway, 150) << Shown();
  const int rest = FramesUntilShown("1,250");
  // With the 12 frames already stepped this makes 23 to 25, one frame either side of the 24 that
  // 1.5 s takes.
  EXPECT_GE(rest, 11);
  EXPECT_LE(rest, 13) << "about 24 frames of 1/16 s in all";
  EXPECT_EQ(counter.LastDisplayedCoin(), 1250.0f);

  PlayerData::SetCurrencyAmount(250.0f);
  std::vector<std::string> down;
  for (int frame = 0; frame < 8; ++frame) {
    run.sim.StepFrames(1, kFrame);
    down.push_back(Shown());
  }
  EXPECT_EQ(down, (std::vector<std::string>{"1,125", "1,000", "875", "750", "625", "500", "375", "250"}));
  EXPECT_TRUE(recorder.Contains(engine::LogType::Info, "Updating currency on regular Currency Behaviour."));
}

// Both settings of UpdateOnEnable must lead to the same text, without a count.
TEST_F(CurrencyBehaviourTest, ADisabledCounterIgnoresTheCoinsAndShowsTheBalanceAtOnceWhenEnabledAgain) {
  for (bool updateOnEnable : {false, true}) {
    CurrencyBehaviour& counter = MakeCounter({.updateOnEnable = updateOnEnable});
    counter.GetGameObject().SetActive(false);
    PlayerData::SetCurrencyAmount(4321.0f);
    // The balance changed while the counter was inactive, so its last shown amount is still the
    // old one.
    EXPECT_EQ(counter.LastDisplayedCoin(), 1000.0f);
    counter.GetGameObject().SetActive(true);
    EXPECT_EQ(Shown(), "4,321") << "update on enable " << updateOnEnable;
    EXPECT_FALSE(counter.IsUpdateNecessary());
    // A count started by enabling would change the text within these frames.
    run.sim.StepFrames(3, kFrame);
    EXPECT_EQ(Shown(), "4,321");
    // Restores the balance so that the next round's counter also begins at 1,000.
    PlayerData::SetCurrencyAmount(1000.0f);
    engine::Object::Destroy(&counter.GetGameObject());
    run.sim.StepFrames(1, kFrame);
  }
}

TEST_F(CurrencyBehaviourTest, SetCurrencyShowsAnAmountAtOnceAndDropsTheRunningCount) {
  CurrencyBehaviour& counter = MakeCounter({});
  PlayerData::SetCurrencyAmount(9000.0f);
  run.sim.StepFrames(2, kFrame);
  // Interrupts the count towards 9,000. The label rounds 77.9 to 78, while the balance stays
  // 9,000, so an update is still reported as necessary.
  counter.SetCurrency(77.9f);
  EXPECT_EQ(Shown(), "78");
  EXPECT_TRUE(counter.IsUpdateNecessary());
  // Thirty frames are 1.875 s, longer than a full upward count, so a count that was still running
  // would have moved the text.
  run.sim.StepFrames(30, kFrame);
  EXPECT_EQ(Shown(), "78");

  counter.UpdateCurrency(10.0f, 20.0f);
  EXPECT_EQ(Shown(), "10");
  // The given range also takes 1.5 s, which is 24 frames, however small the difference.
  EXPECT_EQ(FramesUntilShown("20"), 24);
  EXPECT_EQ(counter.LastDisplayedCoin(), 77.9f) << "a count between given amounts is not what the counter shows";
}

TEST_F(CurrencyBehaviourTest, ALiftedCountStaysAboveTheScreenUntilATenthOfASecondAfterItEnds) {
  for (bool ownCanvas : {false, true}) {
    CurrencyBehaviour& counter = MakeCounter({.lift = true, .ownCanvas = ownCanvas});
    EXPECT_FALSE(IsLifted(counter));

    PlayerData::SetCurrencyAmount(1250.0f);
    // The lift is in place as soon as the balance changes, before any frame is stepped.
    EXPECT_TRUE(IsLifted(counter)) << "own canvas " << ownCanvas;
    ASSERT_GT(FramesUntilShown("1,250"), 0);
    EXPECT_TRUE(IsLifted(counter));
    // Still inside the tenth of a second that the lift outlasts the count; the next step goes past
    // it.
    run.sim.StepSeconds(0.05, kFrame);
    EXPECT_TRUE(IsLifted(counter));
    run.sim.StepSeconds(0.1, kFrame);

    std::vector<Canvas*> after = Canvases(counter);
    if (ownCanvas) {
      ASSERT_EQ(after.size(), 1u) << "the counter keeps the canvas it had";
      EXPECT_FALSE(after[0]->OverrideSorting());
      EXPECT_EQ(after[0]->SortingOrder(), 3);
    } else {
      EXPECT_TRUE(after.empty()) << "the canvas added for the lift is removed";
    }
    EXPECT_EQ(screen->GetGameObject().GetComponent<Canvas>(), screen);

    PlayerData::SetCurrencyAmount(1000.0f);
    engine::Object::Destroy(&counter.GetGameObject());
    // Lets the destruction and anything still pending finish before the next round.
    run.sim.StepSeconds(1.0, kFrame);
  }
}

TEST_F(CurrencyBehaviourTest, ACountStartedJustAfterALiftedOneEndedStaysLiftedToItsEnd) {
  CurrencyBehaviour& counter = MakeCounter({.lift = true});
  PlayerData::SetCurrencyAmount(250.0f);
  ASSERT_GT(FramesUntilShown("250"), 0);
  // One frame is 0.0625 s, so the second count begins before the first one's 0.1 s delay is over.
  run.sim.StepFrames(1, kFrame);
  PlayerData::SetCurrencyAmount(1250.0f);
  // By now the first count's delay has long passed, but the second count needs 1.5 s and must
  // still be lifted.
  run.sim.StepSeconds(0.5, kFrame);
  EXPECT_TRUE(IsLifted(counter)) << "the first count's return does not cut the second short";
  ASSERT_GT(FramesUntilShown("1,250"), 0);
  run.sim.StepSeconds(0.2, kFrame);
  EXPECT_TRUE(Canvases(counter).empty());
}

// Enabling shows the balance at once and so ends any count early; the lift has to be released on
// that path too.
TEST_F(CurrencyBehaviourTest, ACountCutShortWhenTheCounterIsEnabledEndsItsLift) {
  CurrencyBehaviour& counter = MakeCounter({.updateOnEnable = true, .lift = true});
  run.sim.StepSeconds(0.5, kFrame);
  EXPECT_TRUE(Canvases(counter).empty());

  counter.GetGameObject().SetActive(false);
  // Changed while inactive, so the counter has a difference to catch up on when it is enabled.
  PlayerData::SetCurrencyAmount(1250.0f);
  counter.GetGameObject().SetActive(true);
  EXPECT_EQ(Shown(), "1,250");
  run.sim.StepSeconds(0.2, kFrame);
  EXPECT_TRUE(Canvases(counter).empty()) << "no count runs, so the counter is not left above the screen";
}

TEST_F(CurrencyBehaviourTest, ACounterRemovedFromItsObjectWhileLiftedPutsTheObjectBack) {
  for (bool ownCanvas : {false, true}) {
    CurrencyBehaviour& counter = MakeCounter({.lift = true, .ownCanvas = ownCanvas});
    GameObject& object = counter.GetGameObject();
    // Relative to the current balance, because it is not reset between rounds: 1,000 becomes 1,100
    // and then 1,200.
    PlayerData::SetCurrencyAmount(PlayerData::CurrencyAmount() + 100.0f);
    // Destroys the component and not its object, so the object's canvases can be inspected
    // afterwards.
    engine::Object::Destroy(&counter);
    // Longer than the 1.5 s count plus the 0.1 s delay, so nothing left over from the count can
    // still change the object.
    run.sim.StepSeconds(2.0, kFrame);
    std::vector<Canvas*> canvases;
    object.GetComponents(canvases);
    ASSERT_EQ(canvases.size(), ownCanvas ? 1u : 0u) << "own canvas " << ownCanvas;
    if (ownCanvas) {
      EXPECT_FALSE(canvases[0]->OverrideSorting());
    }
    engine::Object::Destroy(&object);
    run.sim.StepFrames(1, kFrame);
  }
}

}  // namespace
