/*
 * Checks the rewarded-video button: when it can be clicked, how its countdown runs, and how it
 * reports the end of a video. The settings are filled in while the button's object is inactive,
 * and activating it applies them. From then on the button follows events from outside, such as the
 * connection, pause and focus, screens opening and ads starting or finishing. A tap holds the
 * button until a result for a rewarded video arrives; the result is passed on to listeners one
 * fixed step later. Tables of cases make a new button for each row and destroy it at the end.
 */
#include "services/ads/RewardedVideoButtonBehaviour.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/gm/QelGm.h"
#include "core/gm/QelGmLiveTune.h"
#include "core/models/PlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/json/JsonText.h"
#include "engine/json/Value.h"
#include "services/QelAd.h"
#include "tests/framework/navigation/NavigationTestScene.h"
#include "tests/support/LogRecorder.h"
#include "tests/ui/buttons/RewardedButtonScene.h"

namespace {

using engine::LogType;
using Qelvane::Models::RewardedVideoResult;
using Qelvane::Plugins::QelAd::AdFormat;
using Qelvane::Plugins::QelAd::AdUserResult;
using Qelvane::Plugins::QelAd::QelAd;
using Qelvane::Views::Behaviours::RewardedVideoButtonBehaviour;

class RewardedVideoButtonBehaviourTest : public ::testing::Test {
 protected:
  /// A countdown button of the given length, enabled.
  RewardedVideoButtonBehaviour* StartCountdown(float seconds) {
    // Make also puts the new button's object into scene.object. The settings must be complete
    // before that object is activated, because enabling the button is what starts its countdown
    // with them.
    auto* rewarded = scene.Make<RewardedVideoButtonBehaviour>();
    rewarded->CountdownEnabledSetting = true;
    rewarded->DefaultValue = seconds;
    scene.object->SetActive(true);
    return rewarded;
  }
  /// Steps until the countdown has run out (the button is no longer clickable), a minute at most.
  void StepUntilLocked(RewardedVideoButtonBehaviour& rewarded) {
    // A countdown that is held also makes the button unclickable, so this tells the end only when
    // nothing is holding it.
    for (int frame = 0; frame < 60 * 60 && rewarded.IsClickable(); ++frame) scene.run.sim.StepFrames(1);
  }

  testing_support::LogRecorder recorder;
  ui_buttons_test::RewardedButtonScene scene;
};

TEST_F(RewardedVideoButtonBehaviourTest, TheRemainingShareIsReportedOnlyForAProperCountdown) {
  struct Case {
    bool countdown;
    float seconds;
    const char* error;
  };
  // No share can be given without a countdown or with a length of zero or less. Each of these
  // returns -1 and logs one error that names the cause.
  for (const Case& c : {Case{false, 5.0f, "RewardedVideoButton type is NOT timer!"},
                        Case{true, 0.0f, "Initial Time is NOT set properly!"},
                        Case{true, -2.0f, "Initial Time is NOT set properly!"}}) {
    // Two rows expect the same text, so the log is cleared to make the count of 1 belong to this
    // row alone.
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
  // The connection is lost before the button is enabled, so the notice has to come from enabling
  // it and not from a change it heard. The return of the connection is such a change and needs no
  // new enabling.
  scene.run.SetOnline(false);
  scene.object->SetActive(true);
  EXPECT_FALSE(rewarded->IsClickable());
  EXPECT_TRUE(notice->ActiveSelf());
  scene.run.SetOnline(true);
  EXPECT_TRUE(rewarded->IsClickable());
  EXPECT_FALSE(notice->ActiveSelf());
}

TEST_F(RewardedVideoButtonBehaviourTest, ACountdownStandsStillWhileTheAppIsPausedUnfocusedOrAnInterstitialShows) {
  struct Case {
    const char* name;
    // True starts the hold and false ends it. Focus works the other way round, so that row passes
    // the negated value.
    std::function<void(bool hold)> toggle;
  };
  auto& engine = scene.run.sim.engine;
  const std::vector<Case> cases{
      {"paused", [&engine](bool hold) { engine.DispatchPause(hold); }},
      {"unfocused", [&engine](bool hold) { engine.DispatchFocus(!hold); }},
      {"interstitial",
       [](bool hold) {
         if (hold)
           QelAd::RaiseAdStarted(AdFormat::Interstitial, "Default");
         else
           QelAd::RaiseAdFinished(AdFormat::Interstitial, "Default", AdUserResult::Watched);
       }},
  };
  for (const Case& c : cases) {
    auto* rewarded = StartCountdown(10.0f);
    scene.run.sim.StepSeconds(2.0);
    c.toggle(true);
    EXPECT_FALSE(rewarded->IsClickable()) << c.name;
    // These 3 s must not count: 10 s less the 2 s before the hold leaves 8 s, where a countdown
    // that ran on would show 5.
    scene.run.sim.StepSeconds(3.0);
    c.toggle(false);
    EXPECT_TRUE(rewarded->IsClickable()) << c.name;
    EXPECT_NEAR(rewarded->RemainingTime(), 8.0f, 0.05f) << c.name;
    engine::Object::Destroy(scene.object);
    scene.run.sim.StepFrames(1);
  }
}

TEST_F(RewardedVideoButtonBehaviourTest, APopupOrOverlayHoldsTheCountdownUntilItCloses) {
  engine::tween::TweenManager tweens{scene.run.sim.engine};
  // The screens come once the game is up: the hub's bring-up would change to a main menu this scene lacks.
  for (int frame = 0; frame < 600 && !scene.run.hub->IsInitialized(); ++frame) scene.run.sim.StepFrames(1);
  nav_test::ScreenSet set;
  set.popups = {"ShopPopup", "InfoPopup"};
  set.overlays = {"LoadingOverlay"};
  nav_test::Screens screens = nav_test::BuildScreens(set);
  scene.run.sim.StepFrames(1);

  auto* rewarded = StartCountdown(10.0f);
  const double start = engine::Time::TimeSinceStartAsDouble();
  std::vector<double> changedAt;
  // Subscribed after the button was enabled, so the list holds only changes that come later.
  engine::Subscription changes = rewarded->StateChanged().Subscribe(
      [&changedAt](bool) { changedAt.push_back(engine::Time::TimeSinceStartAsDouble()); });
  scene.run.sim.StepSeconds(3.0);
  // Both popups are asked for, but the second opens only when the first has closed. They keep the
  // countdown held for 2 s each.
  screens.popups->Register("ShopPopup");
  screens.popups->Register("InfoPopup");
  scene.run.sim.StepSeconds(2.0);
  ASSERT_TRUE(nav_test::Shown(screens.Popup("ShopPopup")));
  EXPECT_FALSE(rewarded->IsClickable());
  screens.popups->CloseNow("ShopPopup");
  scene.run.sim.StepSeconds(2.0);
  ASSERT_TRUE(nav_test::Shown(screens.Popup("InfoPopup")));
  EXPECT_FALSE(rewarded->IsClickable()) << "held until every popup has closed";
  screens.popups->CloseNow("InfoPopup");
  scene.run.sim.StepSeconds(0.1);
  EXPECT_TRUE(rewarded->IsClickable());
  StepUntilLocked(*rewarded);
  // Exactly three changes also prove that the button was not released for a moment between the two
  // popups.
  ASSERT_EQ(changedAt.size(), 3u) << "held, released, run out";
  const double held = changedAt[1] - changedAt[0];
  EXPECT_NEAR(held, 4.0, 0.3) << "from the first popup's opening to the last one's closing";
  // The time held is measured and added, so the end is checked closely, to 0.05 s, even if opening
  // and closing the popups takes a little time.
  EXPECT_NEAR(changedAt[2] - start, 10.0 + held, 0.05) << "a 10 s countdown with a 4 s popup ends at 14 s";

  auto* overlaid = StartCountdown(10.0f);
  screens.overlays->Open("LoadingOverlay");
  scene.run.sim.StepSeconds(2.0);
  EXPECT_FALSE(overlaid->IsClickable());
  screens.overlays->Close();
  scene.run.sim.StepSeconds(1.0);
  EXPECT_TRUE(overlaid->IsClickable());
  // About 1 s has run since the overlay closed, so 9 s are left; the 2 s under the overlay did not
  // count.
  EXPECT_NEAR(overlaid->RemainingTime(), 9.0f, 0.3f);
}

TEST_F(RewardedVideoButtonBehaviourTest, WhileTheRateUsPromptIsDueABlockingButtonDoesNotCountDown) {
  using Game::Scripts::Models::PlayerData;
  // The prompt is due only when the button lets it block, the player is not VIP and five
  // interstitials were asked for. The last three rows each break one of these and must count down
  // normally.
  struct Case {
    bool blocks;
    bool vip;
    int interstitials;
    bool inRateUs;
  };
  for (const Case& c : {Case{true, false, 5, true}, Case{false, false, 5, false}, Case{true, true, 5, false},
                        Case{true, false, 4, false}}) {
    PlayerData::SetIsVip(c.vip);
    PlayerData::Instance().SetTotalInterstitialCount(c.interstitials);
    auto* rewarded = scene.Make<RewardedVideoButtonBehaviour>();
    rewarded->CountdownEnabledSetting = true;
    rewarded->DefaultValue = 10.0f;
    rewarded->ShouldRateUsBlockCountdown = c.blocks;
    scene.object->SetActive(true);
    scene.run.sim.StepSeconds(2.0);
    const std::string label = std::to_string(c.blocks) + std::to_string(c.vip) + std::to_string(c.interstitials);
    EXPECT_EQ(rewarded->InRateUsState(), c.inRateUs) << label;
    // After 2 s a blocked countdown still shows 10 and a free one 8. The button stays clickable in
    // both, unlike under a popup or a pause.
    EXPECT_NEAR(rewarded->RemainingTime(), c.inRateUs ? 10.0f : 8.0f, 0.05f) << label;
    EXPECT_TRUE(rewarded->IsClickable()) << label;
    engine::Object::Destroy(scene.object);
    scene.run.sim.StepFrames(1);
  }
}

TEST_F(RewardedVideoButtonBehaviourTest, TheVideosResultArrivesOneFixedStepLaterAndDecidesWhetherTheButtonIsUsable) {
  // NotAvailable and Error are both reported as Failed. Only a watched video on a button that is
  // not reusable uses the button up; after the other outcomes it can be tapped again.
  struct Case {
    AdUserResult result;
    bool reusable;
    RewardedVideoResult reported;
    bool usableAfter;
  };
  for (const Case& c : {Case{AdUserResult::Watched, false, RewardedVideoResult::Watched, false},
                        Case{AdUserResult::Watched, true, RewardedVideoResult::Watched, true},
                        Case{AdUserResult::Aborted, false, RewardedVideoResult::Aborted, true},
                        Case{AdUserResult::NotAvailable, false, RewardedVideoResult::Failed, true},
                        Case{AdUserResult::Error, true, RewardedVideoResult::Failed, true}}) {
    const std::string label = std::to_string(static_cast<int>(c.result)) + (c.reusable ? " reusable" : " single use");
    auto* rewarded = scene.Make<RewardedVideoButtonBehaviour>();
    rewarded->IsReusable = c.reusable;
    std::vector<int> reported;
    engine::Subscription token = rewarded->VideoFinished().Subscribe(
        [&reported](RewardedVideoResult r) { reported.push_back(static_cast<int>(r)); });
    scene.object->SetActive(true);
    rewarded->OnClicked();
    EXPECT_EQ(scene.requested.back(), "3:MultiplyCoins") << label;
    EXPECT_FALSE(rewarded->IsClickable()) << label << ": held while the video is asked for and shown";

    // The end of an interstitial is not the answer to the tap. If it were taken as one, the rows
    // that expect Aborted or Failed would report Watched.
    QelAd::RaiseAdFinished(AdFormat::Interstitial, "Default", AdUserResult::Watched);
    QelAd::RaiseAdFinished(AdFormat::RewardedVideo, "Default", c.result);
    EXPECT_TRUE(reported.empty()) << label;
    // Whether the button is usable is decided as soon as the video ends, while listeners hear the
    // result only after the next fixed step, which the 0.02 s below cover.
    EXPECT_EQ(rewarded->IsClickable(), c.usableAfter) << label;
    scene.run.sim.StepSeconds(0.02);
    EXPECT_EQ(reported, std::vector<int>{static_cast<int>(c.reported)}) << label;

    // Losing and regaining the connection must not revive a used-up button: back online, it is
    // only as usable as it was before.
    scene.run.SetOnline(false);
    EXPECT_FALSE(rewarded->IsClickable()) << label << ": it follows availability again";
    scene.run.SetOnline(true);
    EXPECT_EQ(rewarded->IsClickable(), c.usableAfter) << label;
    // No tap came before this second result, so it must be ignored; 0.1 s leaves room for several
    // fixed steps.
    QelAd::RaiseAdFinished(AdFormat::RewardedVideo, "Default", c.result);
    scene.run.sim.StepSeconds(0.1);
    EXPECT_EQ(reported.size(), 1u) << label << ": one result per tap";
    engine::Object::Destroy(scene.object);
    scene.run.sim.StepFrames(1);
  }
}

TEST_F(RewardedVideoButtonBehaviourTest, ButtonsEnabledWhileLiveTuningRunsStayHiddenAndDisabledUntilEnabledAgain) {
  using Qelvane::Plugins::QelGameMaster::QelGm;
  QelGm::CreateModules();
  // The reply switches live tuning on through the settings text nested in it, after the modules
  // that take part have been created. The button below is therefore enabled while tuning has yet
  // to be completed.
  QelGm::CompleteHandshake(
      engine::json::Parse(R"({"playerId":3,"gameSettings":"{\"liveTuneEnabled\":true}"})").value->AsObject());
  scene.run.sim.StepSeconds(0.1);
  ASSERT_TRUE(QelGm::LiveTune()->IsLiveTuneEnabled());
  ASSERT_FALSE(QelGm::LiveTune()->IsTuningCompleted());

  auto* rewarded = scene.Make<RewardedVideoButtonBehaviour>();
  engine::GameObject* container = engine::GameObject::Create("Container");
  rewarded->Container = container;
  scene.object->SetActive(true);
  EXPECT_FALSE(rewarded->IsClickable());
  EXPECT_FALSE(container->ActiveSelf());

  // The snapshot, the wait of 5.5 s and applying the result take the tuning to its end while the
  // button stays enabled.
  QelGm::LiveTune()->TakeSnapshot(5);
  scene.run.sim.StepSeconds(5.5);
  QelGm::LiveTune()->ApplyResult();
  scene.run.sim.StepSeconds(0.1);
  ASSERT_TRUE(QelGm::LiveTune()->IsTuningCompleted());
  EXPECT_FALSE(rewarded->IsClickable()) << "completing the tuning does not release an enabled button";
  EXPECT_FALSE(container->ActiveSelf());

  // The tuning state is looked at when the button is enabled, so switching the object off and on
  // is what brings the button and its container back.
  scene.object->SetActive(false);
  scene.object->SetActive(true);
  EXPECT_TRUE(rewarded->IsClickable());
  EXPECT_TRUE(container->ActiveSelf());
}

TEST_F(RewardedVideoButtonBehaviourTest, ATapPlaysTheWrappersVideoAndAVideoThatCannotStartEndsAsFailed) {
  // A reward time makes the scripted video pay out and ends as Watched; without one it closes
  // unrewarded and ends as Aborted. In the last row there is no video to start, and the tap must
  // still be answered, with Failed.
  struct Case {
    const char* name;
    std::optional<double> reward;
    bool rewardedOn;
    RewardedVideoResult reported;
  };
  scene.ads.Policy().PassRewardedOn = true;
  for (const Case& c : {Case{"rewarded", -0.5, true, RewardedVideoResult::Watched},
                        Case{"skipped", std::nullopt, true, RewardedVideoResult::Aborted},
                        Case{"nothing to start", -0.5, false, RewardedVideoResult::Failed}}) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(scene.ads.StepUntilRewardedReady());
    // Rewarded videos are taken away only after the readiness check above, and nothing gives them
    // back, so this row has to be the last.
    if (!c.rewardedOn) scene.ads.Ads().RemoveAds(false, false, true);
    auto* rewarded = scene.Make<RewardedVideoButtonBehaviour>();
    rewarded->IsReusable = true;
    std::vector<RewardedVideoResult> reported;
    engine::Subscription token =
        rewarded->VideoFinished().Subscribe([&reported](RewardedVideoResult r) { reported.push_back(r); });
    scene.object->SetActive(true);
    // Shows from earlier rows are still in this count, so the row is checked by the difference:
    // one more, or none when nothing could start.
    const int shown = scene.ads.sdk.ShownCount(engine::AdKind::RewardedVideo);
    scene.ads.sdk.ScriptShow(engine::AdKind::RewardedVideo, {.showSeconds = 2.0, .rewardFromClose = c.reward});
    rewarded->OnClicked();
    EXPECT_FALSE(rewarded->IsClickable());
    // The video lasts 2 s; the third second leaves room for its end to be handled and for the
    // result to reach the listener.
    scene.run.sim.StepSeconds(3.0);
    EXPECT_EQ(reported, std::vector<RewardedVideoResult>{c.reported});
    EXPECT_EQ(scene.ads.sdk.ShownCount(engine::AdKind::RewardedVideo), shown + (c.rewardedOn ? 1 : 0));
    EXPECT_TRUE(rewarded->IsClickable()) << "usable again";
    engine::Object::Destroy(scene.object);
    scene.run.sim.StepFrames(1);
  }
}

}  // namespace
