/*
 * Checks the rules that decide whether an ad may be shown: the interstitial cooldown and its
 * stored time, the rate prompt that takes an interstitial's place, and the states in which banners
 * and interstitials are withheld. The tests run over a scripted ad SDK, so loads and shows happen
 * in simulated time. A test first sets the session, stored time or load script, then makes the ad
 * object, because the launch reads them. Interstitial requests are judged by three things
 * together: the result code, the request counter and the number of refusal events.
 */
#include "services/ads/AdController.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/config/GameConfig.h"
#include "core/models/PlayerData.h"
#include "core/models/QelPlayerData.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "services/QelGmCrossPromotion.h"
#include "tests/support/AdStage.h"
#include "tests/support/LogRecorder.h"
#include "tests/ui/buttons/GateScene.h"

namespace {

using engine::AdKind;
using engine::AdLoadScript;
using Game::Scripts::Models::PlayerData;
using Qelvane::Controllers::AdController;
using Qelvane::Controllers::StartInterstitialResult;
using Qelvane::Models::QelPlayerData;
using Qelvane::Plugins::QelAd::AdFormat;
using Qelvane::Plugins::QelGameMaster::QelGmCrossPromotion;

/// An online run over the scripted SDK; the ad object is made by each test once it has set the launch up.
class AdControllerTest : public ::testing::Test {
 protected:
  // The subscription is made before there is an ad object, so refusals from the very first request
  // on are counted in refused.
  AdControllerTest() {
    run.BringUp();
    refusals = AdController::InterstitialCantBeWatched().Subscribe([this] { ++refused; });
  }
  // The cross-promotion state is not held by the fixture, so it is put back here for the test that
  // follows.
  ~AdControllerTest() override { QelGmCrossPromotion::SetCrossPromotionVisible(false); }

  /// Makes the ad object and steps until the launch's loads have arrived.
  void StartAds() {
    // Only the rewarded video is required. The waits for the interstitial and the banner ignore
    // their outcome and give up after 2 s each, so a test that needs one of them has to check for
    // it.
    stage.CreateAdObject();
    ASSERT_TRUE(stage.StepUntilRewardedReady());
    stage.StepUntil([this] { return stage.Ads().IsInterstitialReady("Default"); }, 2.0);
    stage.StepUntil([this] { return stage.Ads().IsBannerReady("Default"); }, 2.0);
  }
  /// Seconds until the next interstitial is allowed.
  double SecondsToNext() const {
    // Negative once the cooldown is over. It shrinks as frames are stepped, so a test reads it
    // right before using it.
    return (stage.Policy().NextTimeInterstitialWillBeWatched() - engine::Time::UtcNow()).TotalSeconds();
  }
  // True only when an interstitial really starts. A cooldown, a rate prompt and a missing ad all
  // give false, and the result code tells them apart.
  bool AskInterstitial() { return stage.Policy().StartAd(AdFormat::Interstitial, ""); }
  int Count() const { return PlayerData::Instance().TotalInterstitialCount(); }
  std::string Banner() const { return stage.Ads().Android.Banner.UnitIds.at("Default"); }

  testing_support::LogRecorder recorder;
  ui_buttons_test::GateRun run;
  testing_support::AdStage stage{run.sim};
  int refused = 0;
  // Declared after the counter its callback changes, so it is destroyed before that counter.
  engine::Subscription refusals;
};

TEST_F(AdControllerTest, TheFirstSessionWaitsTwoMinutesThenInterstitialsComeTwentySecondsAfterTheLastOneEnds) {
  QelPlayerData::IsFirstSession = true;
  StartAds();
  // The first session's cooldown of 120 s runs from the launch, and StartAds has used up about 3 s
  // of it waiting for loads, so 115.5 to 118.5 s may be left.
  ASSERT_NEAR(SecondsToNext(), 120.0 - 3.0, 1.5);
  EXPECT_FALSE(AskInterstitial());
  EXPECT_EQ(stage.Policy().GetStartInterstitialResult(), StartInterstitialResult::OnCooldown);
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(Count(), 0) << "a refusal by the cooldown is not counted";

  // The cooldown is tested from both sides: the first step stops 1 s before its end, and the 1.5 s
  // after the refusal lead 0.5 s past it.
  run.sim.StepSeconds(SecondsToNext() - 1.0);
  EXPECT_FALSE(AskInterstitial());
  run.sim.StepSeconds(1.5);
  EXPECT_TRUE(AskInterstitial());
  EXPECT_EQ(stage.Policy().GetStartInterstitialResult(), StartInterstitialResult::AdStarted);
  EXPECT_EQ(Count(), 1);
  ASSERT_TRUE(stage.StepUntil([this] { return stage.sdk.ShownCount(AdKind::Interstitial) == 1; }, 1.0));
  // The interstitial has to be over before the cooldown is read, since its end is what starts the
  // new 20 s; the two frames leave time for the dismissal to be handled.
  ASSERT_TRUE(stage.StepUntil([this] { return !stage.sdk.IsShowing(); }, 5.0));
  run.sim.StepFrames(2);
  EXPECT_NEAR(SecondsToNext(), 20.0, 1.0) << "the cooldown runs from the end of the interstitial";

  ASSERT_TRUE(stage.StepUntilInterstitialReady()) << "the dismissal queued the next load";
  run.sim.StepSeconds(SecondsToNext() - 1.0);
  EXPECT_FALSE(AskInterstitial());
  EXPECT_EQ(Count(), 1);
  run.sim.StepSeconds(1.5);
  EXPECT_TRUE(AskInterstitial());
  EXPECT_EQ(Count(), 2);
  // The three refusals are the request right after the launch and the two made a second too early.
  // Only the two requests that passed the cooldown raised the counter.
  EXPECT_EQ(refused, 3);
}

TEST_F(AdControllerTest, EachLaunchMovesTheStoredTimeOnByOneCooldownAndAnUnreadableOneCountsAsNow) {
  struct Case {
    const char* name;
    std::optional<std::string> stored;
    bool firstSession;
    /// s from the launch to the stored time; none: from the stored time itself.
    std::optional<double> fromLaunch;
  };
  // The launch takes a base time and adds one cooldown. The base is the stored time if it can be
  // read, otherwise the launch itself; the cooldown is 120 s in a first session and 20 s later. A
  // stored 01/01/2000 00:00:00 thus gives 00:00:20 on that day, long past.
  const Case cases[] = {
      {"first session, nothing stored", std::nullopt, true, 120.0},
      {"later session, nothing stored", std::nullopt, false, 20.0},
      {"later session, an unreadable text", "soon", false, 20.0},
      {"later session, a long past time", "01/01/2000 00:00:00", false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The launch writes this key itself, so the last row's value must go or it would count as
    // stored for this one.
    engine::PlayerPrefs::Store().DeleteKey(AdController::InterstitialTimeKey);
    if (c.stored) engine::PlayerPrefs::Store().SetString(AdController::InterstitialTimeKey, *c.stored);
    QelPlayerData::IsFirstSession = c.firstSession;
    const engine::DateTime launch = engine::Time::UtcNow();
    stage.CreateAdObject();
    run.sim.StepSeconds(0.5);
    const engine::DateTime from = c.fromLaunch ? launch : engine::DateTime(2000, 1, 1);
    EXPECT_NEAR((stage.Policy().NextTimeInterstitialWillBeWatched() - from).TotalSeconds(), c.fromLaunch.value_or(20.0),
                1.0);
    // What the launch stored must be readable by the next one: it has to parse, and its 19
    // characters show that neither a fraction nor a zone was added.
    const std::string text = engine::PlayerPrefs::Store().GetString(AdController::InterstitialTimeKey);
    engine::DateTime read;
    EXPECT_TRUE(engine::DateTime::TryParse(text, read)) << text;
    EXPECT_EQ(text.size(), std::string("MM/dd/yyyy HH:mm:ss").size()) << text;
    engine::Object::Destroy(stage.object);
    run.sim.StepFrames(1);
  }
}

TEST_F(AdControllerTest, ARequestPastTheCooldownCountsEvenWhenNoInterstitialIsLoaded) {
  testing_support::AdStage::ClearInterstitialCooldown();
  QelPlayerData::IsFirstSession = false;
  // StartAds is not used here because it requires a loaded rewarded video, and this script answers
  // loads with no fill.
  stage.sdk.SetDefaultLoad({.outcome = AdLoadScript::Outcome::NoFill});
  stage.CreateAdObject();
  run.sim.StepSeconds(4.0);
  const engine::DateTime next = stage.Policy().NextTimeInterstitialWillBeWatched();
  // The cooldown is over, so the request counts although nothing can be shown. It is a failure and
  // not a refusal: no event is raised, and the next allowed time stays exactly the same, so the
  // player does not wait for an ad that never came.
  EXPECT_FALSE(AskInterstitial());
  EXPECT_EQ(stage.Policy().GetStartInterstitialResult(), StartInterstitialResult::AdFailed);
  EXPECT_EQ(Count(), 1);
  EXPECT_EQ(refused, 0);
  EXPECT_EQ(stage.Policy().NextTimeInterstitialWillBeWatched(), next);
}

TEST_F(AdControllerTest, WithoutTheMainMenuPromptTheFifthRequestOfANonVipPlayerShowsTheRatePromptInstead) {
  testing_support::AdStage::ClearInterstitialCooldown();
  QelPlayerData::IsFirstSession = false;
  Game::Scripts::Models::GameConfig::Instance().ShowRateUsInMainMenu = false;
  StartAds();
  // The request adds one before the prompt is considered, so 4 becomes 5 and the fifth request
  // gets the prompt. It counts as a refusal and starts a new 20 s cooldown although no
  // interstitial was shown.
  PlayerData::Instance().SetTotalInterstitialCount(4);
  EXPECT_FALSE(AskInterstitial());
  EXPECT_EQ(stage.Policy().GetStartInterstitialResult(), StartInterstitialResult::RateUs);
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(Count(), 5);
  EXPECT_NEAR(SecondsToNext(), 20.0, 1.0);
  EXPECT_EQ(stage.sdk.ShownCount(AdKind::Interstitial), 0);

  // The prompt has just restarted the cooldown. Without clearing it the VIP request would end as
  // OnCooldown and say nothing about the prompt.
  testing_support::AdStage::ClearInterstitialCooldown();
  PlayerData::Instance().SetTotalInterstitialCount(4);
  QelPlayerData::SetIsVip(true);
  EXPECT_FALSE(AskInterstitial());
  EXPECT_EQ(stage.Policy().GetStartInterstitialResult(), StartInterstitialResult::AdFailed)
      << "a VIP player never gets the prompt, and no interstitial either";
  EXPECT_EQ(Count(), 5);
  // The configuration is a shared instance, so the setting is put back for later tests.
  Game::Scripts::Models::GameConfig::Instance().ShowRateUsInMainMenu = true;
}

TEST_F(AdControllerTest, AdFreeAndVipPlayersGetNoBannerNorInterstitialButStillRewardedVideos) {
  // become switches the state on or off. The ad-free row passes the negated value, because its
  // setter says whether ads are active.
  struct Case {
    const char* name;
    void (*become)(bool);
    bool endsAgain;
  };
  // Only the VIP state ends; the ad-free pack is for good.
  for (const Case& c : {Case{"ad-free", [](bool on) { QelPlayerData::SetIsAdsActive(!on); }, false},
                        Case{"VIP", [](bool on) { QelPlayerData::SetIsVip(on); }, true}}) {
    SCOPED_TRACE(c.name);
    testing_support::AdStage::ClearInterstitialCooldown();
    QelPlayerData::IsFirstSession = false;
    StartAds();
    stage.Policy().ToggleBannerVisibility(true);
    ASSERT_TRUE(stage.sdk.IsBannerShown(Banner()));

    c.become(true);
    EXPECT_FALSE(stage.sdk.IsBannerShown(Banner())) << "hidden at once";
    // Asking for the banner again must not bring it back while the state lasts.
    stage.Policy().ToggleBannerVisibility(true);
    EXPECT_FALSE(stage.sdk.IsBannerShown(Banner()));
    EXPECT_FALSE(AskInterstitial());
    EXPECT_EQ(stage.Policy().GetStartInterstitialResult(), StartInterstitialResult::AdFailed);
    // The SDK's count runs on over both rows, so the check is made against the value before the
    // tap.
    const int shown = stage.sdk.ShownCount(AdKind::RewardedVideo);
    EXPECT_TRUE(stage.Policy().StartAd(AdFormat::RewardedVideo, "MultiplyCoins"));
    run.sim.StepFrames(2);
    EXPECT_EQ(stage.sdk.ShownCount(AdKind::RewardedVideo), shown + 1) << "rewarded videos are still offered";
    // The rewarded video needs time to finish before the state is changed back and the object
    // destroyed.
    run.sim.StepSeconds(4.0);

    if (c.endsAgain) {
      // The banner was asked for while the player was VIP, and that wish is kept: it becomes
      // active again without a new call.
      c.become(false);
      EXPECT_TRUE(stage.Ads().IsBannerActive()) << "ads come back when the state ends";
    } else {
      c.become(false);
    }
    engine::Object::Destroy(stage.object);
    run.sim.StepFrames(1);
  }
}

TEST_F(AdControllerTest, TheBannerHidesOfflineAndWhileACrossPromotionIsUpAndComesBackAfterIt) {
  QelPlayerData::IsFirstSession = false;
  StartAds();
  stage.Policy().ToggleBannerVisibility(true);
  ASSERT_TRUE(stage.sdk.IsBannerShown(Banner()));

  QelGmCrossPromotion::SetCrossPromotionVisible(true);
  EXPECT_FALSE(stage.sdk.IsBannerShown(Banner()));
  // A new banner is loaded while the promotion covers the screen. The wait looks for a refresh as
  // the last request and for the end of its loading, so the hidden check applies to the new banner
  // and not to the old one.
  stage.Ads().RefreshBanner("Default");
  stage.StepUntil([this] { return stage.sdk.Requests().back().refresh && !stage.Ads().IsBannerCaching("Default"); },
                  3.0);
  run.sim.StepFrames(2);
  EXPECT_FALSE(stage.sdk.IsBannerShown(Banner())) << "a banner loaded during the promotion stays hidden";
  QelGmCrossPromotion::SetCrossPromotionVisible(false);
  EXPECT_TRUE(stage.sdk.IsBannerShown(Banner())) << "the banner comes back after the promotion";

  // Going offline is followed by a request to show the banner, and it is the state after that
  // request which is checked.
  run.SetOnline(false);
  stage.Policy().ToggleBannerVisibility(true);
  EXPECT_FALSE(stage.sdk.IsBannerShown(Banner())) << "offline a show request hides the banner";
}

}  // namespace
