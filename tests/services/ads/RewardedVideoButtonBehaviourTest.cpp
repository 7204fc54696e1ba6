#include "services/ads/RewardedVideoButtonBehaviour.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "services/QelAd.h"
#include "tests/support/LogRecorder.h"
#include "tests/ui/buttons/RewardedButtonScene.h"

namespace {

using engine::LogType;
using Qelvane::Plugins::QelAd::QelAd;
using Qelvane::Views::Behaviours::RewardedVideoButtonBehaviour;

class RewardedVideoButtonBehaviourTest : public ::testing::Test {
 protected:
  testing_support::LogRecorder recorder;
  ui_buttons_test::RewardedButtonScene scene;
};

TEST_F(RewardedVideoButtonBehaviourTest, TheRemainingShareIsReportedOnlyForAProperCountdown) {
  struct Case {
    bool countdown;
    float seconds;
    const char* error;
  };
  for (const Case& c : {Case{false, 5.0f, "RewardedVideoButton type is NOT timer!"},
                        Case{true, 0.0f, "Initial Time is NOT set properly!"},
                        Case{true, -2.0f, "Initial Time is NOT set properly!"}}) {
    recorder.Clear();
    auto* rewarded = scene.Make<RewardedVideoButtonBehaviour>();
    rewarded->CountdownEnabledSetting = c.countdown;
    rewarded->DefaultValue = c.seconds;
    scene.object->SetActive(true);
    EXPECT_FLOAT_EQ(rewarded->RemainingPercentage(), -1.0f);
    EXPECT_EQ(recorder.Count(LogType::Error, c.error), 1) << c.error;
    engine::Object::Destroy(scene.object);
    scene.run.sim.StepFrames(1);
  }
}

TEST_F(RewardedVideoButtonBehaviourTest, EnabledOfflineTheButtonShowsTheNoticeUntilTheConnectionReturns) {
  auto* rewarded = scene.Make<RewardedVideoButtonBehaviour>();
  engine::GameObject* notice = engine::GameObject::Create("NoInternet", scene.object);
  rewarded->NoInternetIcon = notice;
  scene.run.SetOnline(false);
  scene.object->SetActive(true);
  EXPECT_FALSE(rewarded->IsClickable());
  EXPECT_TRUE(notice->ActiveSelf());
  scene.run.SetOnline(true);
  QelAd::ReportRewardedVideoReady("Default", true);
  EXPECT_TRUE(rewarded->IsClickable());
  EXPECT_FALSE(notice->ActiveSelf());
}

TEST_F(RewardedVideoButtonBehaviourTest, ACountdownPausesWhileTheApplicationIsPaused) {
  auto* rewarded = scene.Make<RewardedVideoButtonBehaviour>();
  rewarded->CountdownEnabledSetting = true;
  rewarded->DefaultValue = 10.0f;
  scene.object->SetActive(true);
  scene.run.sim.StepSeconds(2.0);
  scene.run.sim.engine.DispatchPause(true);
  scene.run.sim.StepSeconds(3.0);
  scene.run.sim.engine.DispatchPause(false);
  EXPECT_NEAR(rewarded->RemainingTime(), 8.0f, 0.05f);
}

}  // namespace
