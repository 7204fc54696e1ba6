/*
 * Runs the remove-ads button against a simulated game with saved player data, a switchable
 * network, the premium shop and an overlay stack. Launch has to come first: it brings up the
 * player data and creates the menu that PlaceButton builds on. The tests then change the ads, VIP
 * or network state, or tap, and look at the container's active flag or the ads state. A tap starts
 * a short wait before the pack is taken, so several checks depend on how much time has been
 * stepped.
 */
#include "ui/buttons/GameNoAdsBehaviour.h"

#include <gtest/gtest.h>

#include "content/NoAdsButtonContent.h"
#include "content/ScreenManagers.h"
#include "core/models/PlayerData.h"
#include "economy/PremiumShopController.h"
#include "engine/core/GameObject.h"
#include "engine/device/FixedReachability.h"
#include "engine/localization/ContentFolder.h"
#include "engine/localization/Localization.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "framework/navigation/OverlayManager.h"
#include "framework/navigation/models/OverlayView.h"
#include "tests/support/AdStage.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/PlayerDataRun.h"
#include "ui/buttons/ButtonElement.h"

namespace {

using Game::Scripts::Controllers::PremiumShopController;
using Game::Scripts::Models::PlayerData;

/// A run with the screens, the premium shop and a menu to place remove-ads buttons on; online unless told.
class GameNoAdsBehaviourTest : public ::testing::Test {
 protected:
  /// Seeds the cached remote settings (the run is offline until GoOnline) and brings the run up.
  void Launch(const char* remoteSettings = "{}") {
    network = &ads.GoOnline();
    // Written before BringUp, so the cached settings are already in the store when the core
    // starts.
    run.store->SetString("settings", remoteSettings);
    managers = Game::Zintar::Content::InstallScreenManagers();
    engine::GameObject::Create("PremiumShopController")->AddComponent<PremiumShopController>();
    run.BringUp();
    // Long enough for the connection to be polled, so the run knows it is online. The same wait
    // follows the network switches in the offline test.
    run.sim.StepSeconds(1.1);
    menu = engine::GameObject::Create("Menu");
    engine::ui::RectTransform::Of(*menu).SetSizeDelta({1080.0f, 1920.0f});
  }

  // Returns the button's container, whose active flag shows whether the button is visible. The
  // frame lets the new components start before a test looks at them.
  engine::GameObject& PlaceButton() {
    engine::GameObject& button = Game::Zintar::Content::PlaceNoAdsButton(*menu, {1.0f, 1.0f}, {-300.0f, -170.0f});
    run.sim.StepFrames(1);
    return button;
  }

  // Calls the handlers directly instead of going through an event system. Both calls are needed,
  // as a release without a press does not click.
  static void Tap(engine::GameObject& container) {
    auto* button = container.FindChild("NoAdsButton")->GetComponent<Game::Scripts::Views::Elements::ButtonElement>();
    button->OnPointerDown(engine::ui::PointerEventData{});
    button->OnPointerUp(engine::ui::PointerEventData{});
  }

  testing_support::LogRecorder recorder;
  // The ad stage and the tweens are built on this run's simulation, so it is declared before them
  // and destroyed after them.
  testing_support::PlayerDataRun run;
  testing_support::AdStage ads{run.sim};
  // Borrowed from the ad stage; null until Launch has run.
  engine::FixedReachability* network = nullptr;
  engine::Localization localization{engine::ContentFolder() / "localization", "en"};
  engine::tween::TweenManager tweens{run.sim.engine};
  Game::Zintar::Content::ScreenManagers managers;
  engine::GameObject* menu = nullptr;
};

TEST_F(GameNoAdsBehaviourTest, ItShowsOnlyWhileThePlayerSeesAdsAndFollowsTheAdsAndVipStates) {
  Launch();
  engine::GameObject& button = PlaceButton();
  EXPECT_TRUE(button.ActiveSelf());
  PlayerData::SetIsVip(true);
  EXPECT_FALSE(button.ActiveSelf()) << "hidden the moment the VIP state begins";
  // The button is hidden at this point, so it has to keep hearing state changes while inactive, or
  // it could not come back.
  PlayerData::SetIsVip(false);
  EXPECT_TRUE(button.ActiveSelf());

  PlayerData::SetIsVip(true);
  EXPECT_FALSE(PlaceButton().ActiveSelf()) << "a VIP player never sees it";
  // Ends the VIP state again so that the next placement is decided by the ads state alone.
  PlayerData::SetIsVip(false);
  PlayerData::SetIsAdsActive(false);
  EXPECT_FALSE(PlaceButton().ActiveSelf()) << "an ad-free player never sees it";
  EXPECT_FALSE(button.ActiveSelf());
}

TEST_F(GameNoAdsBehaviourTest, WithTheStarterPackOnItIsHiddenFromTheStartAndLooksAtTheSwitchOnlyThen) {
  Launch(R"({"spEnabled":"True"})");
  engine::GameObject& button = PlaceButton();
  EXPECT_FALSE(button.ActiveSelf());
  // The round trip ends in the same player state it began with, and the setting is still on. What
  // differs is that the button judges itself again, this time without the setting.
  PlayerData::SetIsVip(true);
  PlayerData::SetIsVip(false);
  EXPECT_TRUE(button.ActiveSelf()) << "a later change goes by the ads state alone";
}

TEST_F(GameNoAdsBehaviourTest, ATapOfflineOpensTheNoConnectionOverlayAndOnlineTakesThePackAFractionOfASecondLater) {
  Launch();
  engine::GameObject& button = PlaceButton();
  network->Set(engine::NetworkReachability::NotReachable);
  run.sim.StepSeconds(1.1);
  Tap(button);
  // A full second is well past the 0.2 to 0.4 seconds in which an online tap takes the pack, so a
  // merely delayed purchase would show up here.
  run.sim.StepSeconds(1.0);
  EXPECT_TRUE(PlayerData::IsAdsActive()) << "nothing taken offline";
  ASSERT_NE(managers.Overlays->ActiveOverlayView(), nullptr);
  EXPECT_EQ(managers.Overlays->ActiveOverlayView()->ContentType, "NoInternetOverlay");

  network->Set(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  run.sim.StepSeconds(1.1);
  Tap(button);
  run.sim.StepSeconds(0.2);
  EXPECT_TRUE(PlayerData::IsAdsActive()) << "the tap plays out first";
  // Brings the time since the tap to about 0.4 seconds; the pack was still untaken at 0.2, so the
  // wait ends between the two.
  run.sim.StepSeconds(0.2);
  EXPECT_FALSE(PlayerData::IsAdsActive());
  EXPECT_FALSE(run.store->HasPendingChanges()) << "the pack is saved at once";
  EXPECT_FALSE(run.store->GetBool("Ads"));
  EXPECT_FALSE(button.ActiveSelf()) << "the button hides itself";
}

TEST_F(GameNoAdsBehaviourTest, AButtonGoneBeforeItsWaitEndsTakesNothing) {
  Launch();
  engine::GameObject& button = PlaceButton();
  Tap(button);
  // Destroyed right after the tap, while its wait is still running; the second stepped next would
  // otherwise be enough to take the pack.
  engine::GameObject::Destroy(&button);
  run.sim.StepSeconds(1.0);
  EXPECT_TRUE(PlayerData::IsAdsActive());
}

}  // namespace
