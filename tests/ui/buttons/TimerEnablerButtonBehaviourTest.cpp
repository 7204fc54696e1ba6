/*
 * Checks a gate that locks a button for a number of hours taken from the remote settings and shows
 * the time left. The fixture caches the settings, brings up the run offline and leaves the gate's
 * object inactive, so a test can change its keys before enabling it. Enabling computes a new end
 * date and takes the lock; the lock goes when the time runs out, when the gate is disabled, or
 * when a key cannot be resolved. Simulated time drives the countdown, and a log recorder catches
 * the messages.
 */
#include "ui/buttons/TimerEnablerButtonBehaviour.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/TimeSpan.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "tests/support/LogRecorder.h"
#include "tests/ui/buttons/GateScene.h"
#include "ui/buttons/ButtonElement.h"

namespace {

using Game::Scripts::Views::Elements::ButtonElement;
using Game::Scripts::Views::Elements::TimerEnablerButtonBehaviour;

// This has to name a date stat the player data holds; with an unknown name the gate logs an error
// and releases the button.
constexpr const char* kEndDateStat = "PremiumShopRewardedTimerEndDate";

/// A button locked by a timer gate of 0.001 hours (3.6 s), read from the cached remote settings.
class TimerEnablerButtonBehaviourTest : public ::testing::Test {
 protected:
  TimerEnablerButtonBehaviourTest() {
    // Offline, the cached remote settings are read at once.
    run.reachability->Set(engine::NetworkReachability::NotReachable);
    // Stored before bring-up so that it is there when the cache is read. The value 0.001 is in
    // hours, 0.001 * 3600 = 3.6 s, and the two extreme values lie far outside the gate's limit in
    // either direction.
    run.store->SetString("settings", R"({"freeCoinTimer":0.001,"absurdTimer":1e30,"absurdPastTimer":-1e30})");
    run.BringUp();
    // Past the root's first physics step: the cached settings are ready.
    run.sim.StepSeconds(0.05);
    engine::GameObject* object = engine::GameObject::Create("FreeCoins");
    object->SetActive(false);
    button = object->AddComponent<ButtonElement>();
    text = engine::GameObject::Create("Remaining", object)->AddComponent<engine::ui::Text>();
    gate = object->AddComponent<TimerEnablerButtonBehaviour>();
    gate->TimerEndDateKey = kEndDateStat;
    gate->TimerDurationKey = "freeCoinTimer";
    gate->Button = button;
    gate->RemainingTimeText = text;
  }
  bool TextShown() const { return text->GetGameObject().ActiveSelf(); }

  testing_support::LogRecorder recorder;
  ui_buttons_test::GateRun run;
  ButtonElement* button = nullptr;
  engine::ui::Text* text = nullptr;
  TimerEnablerButtonBehaviour* gate = nullptr;
};

TEST_F(TimerEnablerButtonBehaviourTest, EachEnableLocksTheButtonForTheRemoteHoursWithACountdown) {
  EXPECT_FLOAT_EQ(gate->TimerDuration(), 0.001f);
  const engine::DateTime start = engine::Time::UtcNow();
  gate->GetGameObject().SetActive(true);
  EXPECT_NEAR((gate->EndDate() - start).TotalSeconds(), 3.6, 0.01);
  EXPECT_FALSE(button->IsEnabled());
  EXPECT_TRUE(TextShown());
  run.sim.StepSeconds(0.5);
  // About 3.1 s are left, and the text drops the fraction.
  EXPECT_EQ(text->GetText(), "00:00:03");
  // With 3.2 s elapsed, 0.4 s remain: the text already reads zero while the button is still
  // locked.
  run.sim.StepSeconds(2.7);
  EXPECT_EQ(text->GetText(), "00:00:00") << "under a second left";
  EXPECT_FALSE(button->IsEnabled());
  run.sim.StepSeconds(0.5);
  EXPECT_TRUE(button->IsEnabled());
  EXPECT_FALSE(TextShown());
  // The gate switches itself off once the time has run out, so another countdown needs a new
  // enable.
  EXPECT_FALSE(gate->Enabled());
}

TEST_F(TimerEnablerButtonBehaviourTest, EnablingAgainStartsAFullCountdownAndDisablingReleasesAtOnce) {
  gate->GetGameObject().SetActive(true);
  run.sim.StepSeconds(3.0);
  gate->SetEnabled(false);
  EXPECT_TRUE(button->IsEnabled());
  gate->SetEnabled(true);
  // The first countdown would have ended 0.6 s into this step, so a button still locked after 3 s
  // proves that the end date was set anew.
  run.sim.StepSeconds(3.0);
  EXPECT_FALSE(button->IsEnabled()) << "a new countdown of 3.6 s";
  // The key contains the instance id, so two gates do not share one.
  EXPECT_EQ(gate->LockKey(), std::to_string(gate->GetInstanceId()) + "Timer");
}

TEST_F(TimerEnablerButtonBehaviourTest, AMissingDurationReleasesTheButtonOnTheNextFrame) {
  gate->TimerDurationKey = "noSuchTimer";
  gate->GetGameObject().SetActive(true);
  // The lock is taken on enable even though the duration is missing; it is released only as frames
  // run.
  EXPECT_FALSE(button->IsEnabled());
  run.sim.StepFrames(2);
  EXPECT_TRUE(button->IsEnabled());
}

TEST_F(TimerEnablerButtonBehaviourTest, AMissingDateStatIsLoggedAndReleasesTheButton) {
  gate->TimerEndDateKey = "NoSuchDate";
  gate->GetGameObject().SetActive(true);
  run.sim.StepFrames(2);
  EXPECT_TRUE(button->IsEnabled());
  EXPECT_EQ(recorder.Count(engine::LogType::Error, "TimerEnablerButtonBehaviour: the player data has no date stat "
                                                  "\"NoSuchDate\"; the button is released."),
            1);
}

TEST_F(TimerEnablerButtonBehaviourTest, AnAbsurdRemoteDurationIsClampedAndLoggedAsWhatItIs) {
  struct Case {
    const char* key;
    double hours;
    bool locked;
  };
  // The positive extreme is cut to the upper limit and locks the button. The negative one is cut
  // to the lower limit, which puts the end date in the past, so the button is released within the
  // next frames.
  for (const Case& c : {Case{"absurdTimer", TimerEnablerButtonBehaviour::kMaxTimerHours, true},
                        Case{"absurdPastTimer", -TimerEnablerButtonBehaviour::kMaxTimerHours, false}}) {
    SCOPED_TRACE(c.key);
    // Cleared for each case, so the log checks cannot match a message from the case before.
    recorder.Clear();
    gate->TimerDurationKey = c.key;
    const engine::DateTime start = engine::Time::UtcNow();
    gate->GetGameObject().SetActive(true);
    EXPECT_NEAR((gate->EndDate() - start).TotalHours(), c.hours, 0.01) << "the end date is replaced";
    run.sim.StepFrames(2);
    EXPECT_EQ(button->IsEnabled(), !c.locked);
    EXPECT_TRUE(recorder.Contains(engine::LogType::Warning, std::string("the remote duration \"") + c.key +
                                                                "\" of "))
        << "logged as the duration it is";
    EXPECT_FALSE(recorder.Contains(engine::LogType::Error, "has no date stat"));
    // Ends the case, so that activating the object in the next one counts as a new enable.
    gate->GetGameObject().SetActive(false);
  }
}

}  // namespace
