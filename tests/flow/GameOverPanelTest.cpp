/*
 * Drives the authored result screen through wins, losses, reward videos, popups and a lost
 * connection, and checks which ways on it offers and when. The fixture brings the game up on a
 * simulated clock, with a network and ad results that the tests control. Open sets the balance,
 * hands a request to the panel manager and steps a few frames; a test then steps time, presses
 * buttons and reads the panel, the balance and the recorded events. A second fixture adds a league
 * client fed by a loopback backend. Game settings and the time scale outlive a test, so the
 * destructor puts them back.
 */
#include "flow/GameOverPanel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "content/ScreenManagers.h"
#include "core/config/GameConfig.h"
#include "core/gm/QelGm.h"
#include "core/gm/QelGmLiveTune.h"
#include "core/models/PlayerData.h"
#include "economy/LootboxController.h"
#include "economy/LootboxPopupParams.h"
#include "economy/UnlockPopupParams.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/device/FixedReachability.h"
#include "engine/json/JsonText.h"
#include "engine/json/Value.h"
#include "engine/localization/ContentFolder.h"
#include "engine/localization/Localization.h"
#include "engine/localization/LocalizedText.h"
#include "engine/net/HttpClient.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "flow/GameOverPanelParams.h"
#include "framework/log/QelLog.h"
#include "framework/navigation/PanelManager.h"
#include "framework/navigation/PopupManager.h"
#include "framework/utility/QelJsonUtility.h"
#include "leagues/LeaderboardCollectionDTO.h"
#include "leagues/LeaderboardController.h"
#include "leagues/LeaderboardProgressElement.h"
#include "services/QelAd.h"
#include "tests/support/AdStage.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/LoopbackBackend.h"
#include "tests/support/PlayerDataRun.h"
#include "ui/DynamicCurrencyBehaviour.h"
#include "ui/LevelBarElement.h"
#include "ui/buttons/ButtonElement.h"
#include "ui/buttons/RewardedButtonWithFillElement.h"
#include "ui/popups/LootboxPopup.h"

namespace {

namespace nav = Qelvane::Plugins::QelNavigation;
using Game::Scripts::Models::GameConfig;
using Game::Scripts::Models::GameOverPanelParams;
using Game::Scripts::Models::MatchResultType;
using Game::Scripts::Models::MatchStatistics;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::Views::Elements::ButtonElement;
using Game::Scripts::Views::Elements::RewardedButtonWithFillElement;
using Game::Scripts::Views::Panels::GameOverPanel;
using Qelvane::Plugins::QelAd::AdFormat;
using Qelvane::Plugins::QelAd::AdUserResult;
using Qelvane::Plugins::QelAd::QelAd;
using Qelvane::Plugins::QelGameMaster::QelGm;

// A null button counts as not shown. The element's own flag is checked together with the
// hierarchy, so a button switched off by itself or by an inactive parent reads as hidden.
bool Shown(const ButtonElement* button) {
  return button != nullptr && button->IsActive() && button->GetGameObject().ActiveInHierarchy();
}

// Containers and icons have no button state, so the hierarchy alone decides, and an inactive
// parent hides them too.
bool Shown(const engine::GameObject* object) { return object != nullptr && object->ActiveInHierarchy(); }

/// The authored result screen over a brought-up game with 500 coins in the balance, on a device whose network the
/// test switches (online at first); every event of the screen is recorded by name.
class GameOverPanelTest : public ::testing::Test {
 protected:
  // The order matters: the device services go in before BringUp, so the game starts against the
  // switchable network, and the screen is looked up only after its managers have been installed.
  GameOverPanelTest() {
    Qelvane::Plugins::QelLog::QelLog::IsDebugModeOn = true;
    auto fake = std::make_unique<engine::FixedReachability>(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // The device takes over the fake just below, so the fixture keeps this plain, non-owning
    // pointer for SetOnline to switch it later.
    reachability = fake.get();
    engine::DeviceServices services;
    services.reachability = std::move(fake);
    engine::Device::Install(std::move(services));
    run.BringUp();
    managers = Game::Zintar::Content::InstallScreenManagers();
    // The offers' videos are loaded; the tests play the wrapper's results themselves.
    ads.CreateAdObject();
    ads.Policy().PassRewardedOn = false;
    ads.StepUntilRewardedReady();
    run.sim.StepSeconds(1.0);
    panel = dynamic_cast<GameOverPanel*>(managers.Panels->GetPanelView("GameOverPanel"));
    // No lootbox comes at the reward point by itself: the tests that ask for lootboxes show the popup themselves.
    GameConfig::Instance().LootboxesEnabled = false;
    Game::Scripts::Controllers::LootboxController::Dispose();
    // Each handler appends a short name, so a test can compare the whole sequence at once, which
    // also catches an extra, repeated or misplaced event.
    tokens.push_back(GameOverPanel::HomeButtonClicked().Subscribe([this] { events.push_back("Home"); }));
    tokens.push_back(GameOverPanel::ContinueButtonClicked().Subscribe([this] { events.push_back("Continue"); }));
    tokens.push_back(GameOverPanel::RematchOptionsExpired().Subscribe([this] { events.push_back("Expired"); }));
    tokens.push_back(GameOverPanel::LevelSkipped().Subscribe([this] { events.push_back("Skipped"); }));
    tokens.push_back(GameOverPanel::RewardMultiplied().Subscribe([this](float coin, int score) {
      // The coins are cut to a whole number and the score follows: 100 coins with score 3 is
      // recorded as "Multiplied 100 3".
      events.push_back("Multiplied " + std::to_string(static_cast<int>(coin)) + " " + std::to_string(score));
    }));
  }

  // Puts back what a test may have changed globally: one test freezes the time scale, one raises
  // the level requirement to 99, and the constructor itself switches lootboxes off. Left alone,
  // these would leak into the next test in the same process.
  ~GameOverPanelTest() override {
    engine::Time::SetTimeScale(1.0f);
    GameConfig::Instance().LootboxesEnabled = savedLootboxes;
    Qelvane::Plugins::QelLog::QelLog::IsDebugModeOn = false;
    GameConfig::Instance().LeaderboardLevelRequirement = savedLevelRequirement;
  }

  void SetOnline(bool online) {
    reachability->Set(online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                             : engine::NetworkReachability::NotReachable);
    // A little over a second passes before the call returns, so a caller can assert on the new
    // network state straight away.
    run.sim.StepSeconds(1.05);
  }

  /// The handshake with the remote settings, and graphics tuning on and finished, as after a measured first match.
  void CompleteTuning(const std::string& settings = "{}") {
    // The steps build on each other: the modules must exist before the handshake, the handshake's
    // reply switches live tuning on, and the snapshot gets 5.5 seconds before its result is
    // applied.
    QelGm::CreateModules();
    engine::json::Object reply =
        engine::json::Parse(R"({"playerId":9007199254740993,"gameSettings":"{\"liveTuneEnabled\":true}"})").value->AsObject();
    // The settings go in as a string that itself holds JSON, like gameSettings in the reply above,
    // so a caller passes JSON text such as {"multiplyEarnedScore":false}.
    reply.Set("settings", settings);
    QelGm::CompleteHandshake(reply);
    run.sim.StepSeconds(0.1);
    QelGm::LiveTune()->TakeSnapshot(5);
    run.sim.StepSeconds(5.5);
    QelGm::LiveTune()->ApplyResult();
    run.sim.StepSeconds(0.1);
    // A failed assertion here leaves only this helper; the failure is recorded, but the calling
    // test goes on.
    ASSERT_TRUE(QelGm::LiveTune()->IsTuningCompleted());
  }

  /// Opens the screen on a match with the outcome, the wins the world had before it and what it paid; the match's
  /// coins are in the balance already, as the hub books them before the screen opens.
  void Open(MatchResultType result, int winsBefore, float earned = 0.0f, int leagueScore = 0, int bonus = 0) {
    MatchStatistics statistics;
    statistics.MatchResult = result;
    statistics.LeagueScore = leagueScore;
    // The balance is reset on every call, so earlier payouts do not add up: 116 earned gives 616,
    // of which the screen first shows 500.
    PlayerData::SetCurrencyAmount(500.0f + earned);
    // The request is kept as a member because the tests read back what the screen writes into it,
    // such as the finished level bar or a cleared league score.
    request = std::make_shared<GameOverPanelParams>(statistics, winsBefore, PlayerData::World(), 4, earned, bonus);
    // The manager does not change to the screen it shows, so a shown result screen is closed first.
    if (managers.Panels->CompareActiveContentType("GameOverPanel")) {
      managers.Panels->Close();
      run.sim.StepFrames(3);
    }
    managers.Panels->ChangePanel(request);
    run.sim.StepFrames(3);
  }

  /// The wins before a match whose win brings the bar to one slice short of full.
  int WinsBeforeRewardPoint() { return run.Hub().GetRequiredWinCountForWorld(PlayerData::World()) - 2; }

  /// Opens the popup over the screen and closes it again.
  void ShowAndClosePopup(const std::string& contentType) {
    managers.Popups->Open(std::make_shared<nav::Models::PopupParams>(contentType));
    run.sim.StepFrames(3);
    managers.Popups->CloseNow(contentType);
    run.sim.StepFrames(3);
  }

  /// Gives a coin box through the lootbox popup, opens it, lets it play and claims the coins.
  void OpenAndClaimCoinBox() {
    using Game::Scripts::Models::LootableCoin;
    // The box is handed to the popup directly, without the game's own decision to give one, so the
    // test does not depend on when a box would be due.
    managers.Popups->Open(std::make_shared<Game::Scripts::Models::LootboxPopupParams>(
        false, 0, std::make_shared<LootableCoin>(Game::Scripts::Models::LootGrade::Common, engine::ui::Sprite{}, 0)));
    run.sim.StepSeconds(0.5);
    // The cast doubles as a check that the popup now on top is the lootbox; any other view gives
    // null and ends the helper before the box is touched.
    auto* lootbox = dynamic_cast<Game::Scripts::Views::LootboxPopup*>(managers.Popups->ActivePopupView());
    ASSERT_NE(lootbox, nullptr);
    lootbox->OpenLootbox();
    run.sim.StepSeconds(1.5);
    lootbox->OnConfirmButtonClicked();
    run.sim.StepSeconds(0.5);
  }

  /// Watches the multiply offer's video to its end with the result.
  void WatchMultiplyVideo(AdUserResult result) {
    // Presses the offer, lets 0.35 seconds pass and then raises the result on the ad wrapper in
    // place of a real video. This relies on PassRewardedOn being false, as the constructor leaves
    // it, so that the raised result is the one that counts.
    panel->MultiplyCoinButton->OnClicked();
    run.sim.StepSeconds(0.35);
    QelAd::RaiseAdFinished(AdFormat::RewardedVideo, QelAd::DefaultAdUnitKey, result);
    run.sim.StepSeconds(0.1);
  }

  std::string CoinText() const { return panel->CurrencyContainer->CurrencyText->GetText(); }
  // The rewarded element is not the button itself; the ButtonElement sits on the same game object
  // and is fetched so that Shown can judge it.
  ButtonElement* Multiply() const { return panel->MultiplyCoinButton->GetGameObject().GetComponent<ButtonElement>(); }
  ButtonElement* Skip() const { return panel->SkipLevelButton->GetGameObject().GetComponent<ButtonElement>(); }

  // These initialisers run before the constructor body, so they catch the settings as they were
  // before the fixture changes any.
  const int savedLevelRequirement = GameConfig::Instance().LeaderboardLevelRequirement;
  const bool savedLootboxes = GameConfig::Instance().LootboxesEnabled;
  testing_support::LogRecorder recorder;
  testing_support::PlayerDataRun run;
  engine::FixedReachability* reachability = nullptr;
  // The ad stage and the tween manager below are built on run's simulation, so run must stay
  // declared above them: members are built in this order and destroyed in reverse.
  testing_support::AdStage ads{run.sim};
  engine::Localization localization{engine::ContentFolder() / "localization", "en"};
  engine::tween::TweenManager tweens{run.sim.engine};
  Game::Zintar::Content::ScreenManagers managers;
  GameOverPanel* panel = nullptr;
  std::shared_ptr<GameOverPanelParams> request;
  std::vector<std::string> events;
  // Declared last and so destroyed first, while the events vector that the handlers write to still
  // exists.
  std::vector<engine::Subscription> tokens;
};

TEST_F(GameOverPanelTest, ALossWithTuningCompleteOffersHomeAndTheSkipAtOnceAndTheRematchThreeRealSecondsLater) {
  CompleteTuning();
  // The clock is frozen before the screen opens, so whatever appears later can only have been
  // timed by real seconds.
  engine::Time::SetTimeScale(0.0f);
  Open(MatchResultType::Lose, 1);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(Shown(panel->HomeButton.Get()));
  EXPECT_TRUE(Shown(Skip()));
  EXPECT_TRUE(Shown(panel->LoseObjects.front().Get()));
  EXPECT_FALSE(Shown(panel->WinObject.Get()));
  EXPECT_FALSE(Shown(panel->ContinueButton.Get()));
  EXPECT_FALSE(Shown(panel->ContinueButtonLiveTuneLose.Get()));
  // The two steps bracket the three seconds: nothing at about 2.8, the rematch offer at about 3.2.
  run.sim.StepSeconds(2.8);
  EXPECT_FALSE(Shown(panel->ContinueButton.Get()));
  run.sim.StepSeconds(0.4);
  EXPECT_TRUE(Shown(panel->ContinueButton.Get())) << "a frozen game clock does not hold the offer";

  panel->OnContinueButtonClicked();
  // The event comes with a delay after the press, somewhere between 0.25 and 0.35 seconds, which
  // is why other tests step 0.35 after a press.
  run.sim.StepSeconds(0.25);
  EXPECT_TRUE(events.empty());
  run.sim.StepSeconds(0.1);
  EXPECT_EQ(events, std::vector<std::string>{"Continue"});
  // Once one way on is chosen, the others are hidden with it.
  EXPECT_FALSE(Shown(panel->ContinueButton.Get()) || Shown(panel->HomeButton.Get()) || Shown(Skip()));
}

TEST_F(GameOverPanelTest, WithoutTuningALossOffersTheTuningContinueAtOnceAndNoSkip) {
  Open(MatchResultType::Lose, 1);
  EXPECT_TRUE(Shown(panel->HomeButton.Get()));
  EXPECT_TRUE(Shown(panel->ContinueButtonLiveTuneLose.Get()));
  // By 3.5 seconds the rematch would have appeared after a tuned match, so its absence here means
  // it is not merely late.
  run.sim.StepSeconds(3.5);
  EXPECT_FALSE(Shown(Skip()));
  EXPECT_FALSE(Shown(panel->ContinueButton.Get()));
  panel->OnHomeButtonClicked();
  run.sim.StepSeconds(0.35);
  EXPECT_EQ(events, std::vector<std::string>{"Home"});
}

TEST_F(GameOverPanelTest, WithLeaguesOffAWinFailsTheLeagueStepAtOncePlaysTheLevelBarAndThenOffersTheNextMatch) {
  // A requirement of 99 is far above the player's level and so turns leagues off; the score of 3
  // passed below must then not be shown.
  GameConfig::Instance().LeaderboardLevelRequirement = 99;
  Open(MatchResultType::Win, 0, 116.0f, 3);
  EXPECT_TRUE(recorder.Contains(engine::LogType::Info, "SetLeaderboard leaderboard null check"));
  EXPECT_FALSE(Shown(panel->VictoryRewardPointContainer.Get())) << "no league points while leagues are off";
  EXPECT_TRUE(Shown(panel->LeaderboardCheckConnectionContainer.Get()));
  EXPECT_TRUE(panel->LevelBar->IsAnimating()) << "the level bar plays right after the screen has opened";
  EXPECT_TRUE(Shown(panel->WinObject.Get()));
  EXPECT_TRUE(Shown(panel->EarnedCoinContainer.Get()));
  EXPECT_FALSE(Shown(panel->ContinueButtonLiveTuneWin.Get()) || Shown(panel->NextLevelButton.Get()))
      << "no way on while the bar animates";
  EXPECT_EQ(CoinText(), "500") << "the match's coins are counted in when the bar has played";

  // The bar needs less than 1.2 seconds. The screen notes its end in the request, and only then
  // come the ways on and the counting of the coins.
  run.sim.StepSeconds(1.2);
  EXPECT_TRUE(request->LevelBarAnimationFinished);
  EXPECT_TRUE(Shown(panel->HomeButton.Get()));
  EXPECT_TRUE(Shown(panel->ContinueButtonLiveTuneWin.Get()));
  // The count from 500 to 616 is checked after another 1.6 seconds, once it has come to rest on
  // the full balance.
  run.sim.StepSeconds(1.6);
  EXPECT_EQ(CoinText(), "616");
}

TEST_F(GameOverPanelTest, AWinThatCompletesTheWorldReadsContinueAndItsContinueLeadsHome) {
  // One win short of the requirement, so this match completes the world: if it asks for 5 wins, 4
  // came before and this is the fifth. The other pass starts from 0 wins.
  const int completing = run.Hub().GetRequiredWinCountForWorld(PlayerData::World()) - 1;
  // Home first: the hub then goes to the menu, from which the screen opens again; its Continue starts a match.
  for (const bool completes : {true, false}) {
    events.clear();
    Open(MatchResultType::Win, completes ? completing : 0, 50.0f);
    EXPECT_EQ(panel->ShouldReturnToMainMenu(), completes);
    const std::string term = completes ? "InGameTextsFetch/ContinueText" : "InGameTextsFetch/NextLevel";
    EXPECT_EQ(panel->NextLevelButtonText->Term(), term);
    EXPECT_EQ(panel->NextLevelButtonTextWithBg->Term(), term);
    // The bar must have played first, since no way on is offered while it animates.
    run.sim.StepSeconds(1.5);
    panel->OnContinueButtonClicked();
    run.sim.StepSeconds(0.35);
    EXPECT_EQ(events, std::vector<std::string>{completes ? "Home" : "Continue"});
    // Gives whatever the event sets off time to settle before the next pass opens the screen
    // again.
    run.sim.StepSeconds(1.0);
  }
}

TEST_F(GameOverPanelTest, AtTheRewardPointTheNextMatchWaitsForTheLootboxPopupUnlessLootboxesAreOff) {
  // With tuning complete a win offers NextLevelButton; without it the way on would be
  // ContinueButtonLiveTuneWin.
  CompleteTuning();
  for (const bool lootboxes : {true, false}) {
    GameConfig::Instance().LootboxesEnabled = lootboxes;
    // For a world that asks for 5 wins this passes 3, so the match makes it 4 of 5, the reward
    // point one short of full.
    Open(MatchResultType::Win, WinsBeforeRewardPoint(), 40.0f);
    run.sim.StepSeconds(1.5);
    EXPECT_TRUE(Shown(panel->HomeButton.Get())) << lootboxes;
    EXPECT_EQ(Shown(panel->NextLevelButton.Get()), !lootboxes) << lootboxes;
    EXPECT_EQ(Shown(Multiply()), !lootboxes) << lootboxes;
    if (lootboxes) {
      // A popup of another type opens and closes first, to show that it is the lootbox popup that
      // releases the next match and not just any closing popup.
      ShowAndClosePopup("GeneralInfoPopup");
      EXPECT_FALSE(Shown(panel->NextLevelButton.Get())) << "another popup changes nothing";
      OpenAndClaimCoinBox();
      run.sim.StepSeconds(1.0);
      // The size of the box's payout is not fixed here, so the text is compared with the actual
      // balance, cut to whole coins.
      EXPECT_EQ(CoinText(), std::to_string(static_cast<int>(PlayerData::CurrencyAmount())))
          << "the box's coins are counted in";
      // The balance stood at 540, 500 plus the 40 earned, so anything above it came from the box.
      EXPECT_GT(PlayerData::CurrencyAmount(), 540.0f);
      EXPECT_TRUE(Shown(panel->NextLevelButton.Get()));
      EXPECT_TRUE(Shown(Multiply()));
      EXPECT_TRUE(panel->NextLevelButton->IsInteractable());
    }
  }
}

TEST_F(GameOverPanelTest, TheUnlockPopupHoldsHomeAndNextLevelWhileOpenAndCountsTheCoinsInWhenItCloses) {
  Open(MatchResultType::Win, 0, 60.0f);
  // Lets the level bar finish first, so that the buttons are held by the popup and not by the
  // animation.
  run.sim.StepSeconds(1.5);
  auto hat = std::make_shared<Game::Scripts::Models::HatItemData>();
  managers.Popups->Open(std::make_shared<Game::Scripts::Models::UnlockPopupParams>(hat, 0.0f, 1));
  run.sim.StepFrames(3);
  EXPECT_FALSE(panel->HomeButton->IsInteractable());
  EXPECT_FALSE(panel->NextLevelButton->IsInteractable());
  // The balance changes while the popup covers the screen, from 560 to 700; the screen has to pick
  // up the new amount when the popup closes.
  PlayerData::SetCurrencyAmount(700.0f);
  managers.Popups->CloseNow("UnlockPopup");
  run.sim.StepSeconds(2.0);
  EXPECT_TRUE(panel->HomeButton->IsInteractable());
  EXPECT_TRUE(Shown(panel->ContinueButtonLiveTuneWin.Get()));
  EXPECT_EQ(CoinText(), "700");
}

TEST_F(GameOverPanelTest, NoBonusAndNothingEarnedShowsTheBalanceWithoutCounting) {
  Open(MatchResultType::Lose, 1);
  EXPECT_EQ(CoinText(), "500");
  // The counter's own last value is checked besides the text, so a later count would start from
  // 500 and not from zero.
  EXPECT_FLOAT_EQ(panel->CurrencyContainer->LastDisplayedCoin(), 500.0f);
  Open(MatchResultType::Win, 0, 0.0f, 0, 0);
  // Three seconds is longer than the bar and the count take together in the test with 116 coins,
  // so a stray count would have shown by now.
  run.sim.StepSeconds(3.0);
  EXPECT_EQ(CoinText(), "500");
}

TEST_F(GameOverPanelTest, AMultiplyVideoOpenedOfflinePaysTheCoinsAndRaisesTheMultiplyWithNoLeagueScore) {
  CompleteTuning();
  // The connection must be gone before the screen opens, because the score of 3 is lost at that
  // point and does not come back when the network returns below.
  SetOnline(false);
  Open(MatchResultType::Win, 0, 100.0f, 3);
  EXPECT_EQ(panel->VictoryPointText->GetText(), "_");
  EXPECT_TRUE(Shown(panel->NoWifiIcon.Get()));
  run.sim.StepSeconds(1.5);
  ASSERT_TRUE(Shown(Multiply()));
  SetOnline(true);
  EXPECT_FALSE(Shown(panel->NoWifiIcon.Get())) << "the icon follows the connection";

  // An aborted video leaves the balance at 600, 500 plus the 100 earned, and keeps the offer, so
  // the same button can be used again just below.
  WatchMultiplyVideo(AdUserResult::Aborted);
  EXPECT_TRUE(events.empty()) << "an aborted video pays nothing";
  EXPECT_TRUE(Shown(panel->NextLevelButton.Get()));
  EXPECT_FLOAT_EQ(PlayerData::CurrencyAmount(), 600.0f);

  WatchMultiplyVideo(AdUserResult::Watched);
  // The event carries the match's own 100 coins, not the 200 paid out; the score is 0 because the
  // screen was opened offline.
  EXPECT_EQ(events, std::vector<std::string>{"Multiplied 100 0"});
  EXPECT_EQ(request->MatchStatistics.LeagueScore, 0);
  EXPECT_FLOAT_EQ(PlayerData::CurrencyAmount(), 800.0f) << "twice the match's coins more";
  EXPECT_FALSE(Shown(Multiply()));
  EXPECT_FALSE(Shown(panel->NextLevelButton.Get()));
  EXPECT_TRUE(Shown(panel->NextLevelButtonWithBg.Get())) << "the second league step failed, which offers it";
}

TEST_F(GameOverPanelTest, TheMultiplyOfferPlaysTheSimulatedSdksRewardedVideoAndPaysWhenItHasBeenWatched) {
  CompleteTuning();
  // Lets the simulated SDK's own result through, so this test presses the button without raising a
  // result itself.
  ads.Policy().PassRewardedOn = true;
  Open(MatchResultType::Win, 0, 100.0f, 3);
  run.sim.StepSeconds(1.5);
  ASSERT_TRUE(Shown(Multiply()));
  panel->MultiplyCoinButton->OnClicked();
  // The predicate waits for any payment above 600, and the next line then checks the exact amount,
  // so a partial payout would be noticed. The wait gives up after ten seconds.
  ASSERT_TRUE(ads.StepUntil([] { return PlayerData::CurrencyAmount() > 600.0f; }, 10.0));
  EXPECT_FLOAT_EQ(PlayerData::CurrencyAmount(), 800.0f);
  EXPECT_EQ(events, std::vector<std::string>{"Multiplied 100 3"});
}

TEST_F(GameOverPanelTest, WithMultipliedScoresOffAWatchedVideoOffersTheNextMatchAtOnce) {
  CompleteTuning(R"({"multiplyEarnedScore":false})");
  // Makes sure the remote setting has reached the game's configuration; otherwise the checks below
  // would be testing the default.
  ASSERT_FALSE(GameConfig::Instance().MultiplyEarnedScore.Get());
  Open(MatchResultType::Win, 0, 100.0f, 3);
  run.sim.StepSeconds(1.5);
  WatchMultiplyVideo(AdUserResult::Watched);
  EXPECT_TRUE(events.empty()) << "no multiplied score is announced";
  // The switch concerns the score alone: the coins are still paid, 600 plus twice 100.
  EXPECT_FLOAT_EQ(PlayerData::CurrencyAmount(), 800.0f);
  EXPECT_TRUE(Shown(panel->NextLevelButtonWithBg.Get()));
}

TEST_F(GameOverPanelTest, AWatchedSkipVideoCountsTheLevelAndTheWinAndLeadsOn) {
  CompleteTuning();
  // Fixed starting values, so that one skipped level shows as exactly 5 and 1 below.
  PlayerData::SetLevel(4);
  PlayerData::SetWinCountAtCurrentWorld(0);
  Open(MatchResultType::Lose, 0);
  panel->SkipLevelButton->OnClicked();
  run.sim.StepSeconds(0.35);
  QelAd::RaiseAdFinished(AdFormat::RewardedVideo, QelAd::DefaultAdUnitKey, AdUserResult::Watched);
  run.sim.StepSeconds(0.1);
  // Skipping works in two stages: the level and the win are booked at once together with this
  // event, and Continue follows within the next 0.3 seconds.
  EXPECT_EQ(events, std::vector<std::string>{"Skipped"});
  EXPECT_EQ(PlayerData::Level(), 5);
  EXPECT_EQ(PlayerData::WinCountAtCurrentWorld(), 1);
  EXPECT_FALSE(Shown(panel->HomeButton.Get()));
  run.sim.StepSeconds(0.3);
  EXPECT_EQ(events, (std::vector<std::string>{"Skipped", "Continue"}));
}

TEST_F(GameOverPanelTest, QuittingAfterALossExpiresTheRematchOnceAndAfterAWinNothing) {
  for (const MatchResultType result : {MatchResultType::Lose, MatchResultType::Win}) {
    // Cleared on each pass, so that the loss's event cannot be counted again for the win.
    events.clear();
    Open(result, 0);
    run.sim.engine.DispatchQuit();
    EXPECT_EQ(events, result == MatchResultType::Win ? std::vector<std::string>{}
                                                     : std::vector<std::string>{"Expired"})
        << "the root's quit and the engine's are one quit";
  }
  managers.Panels->Close();
  run.sim.StepFrames(2);
  events.clear();
  run.sim.engine.DispatchQuit();
  EXPECT_TRUE(events.empty()) << "a closed screen lets the quit pass";
}

/// The result screen with the scene's league client holding the loopback backend's boards and their rankings, which
/// rank the player; a test sets the League board's (id 12) state before the screen asks for it.
class GameOverPanelLeagueTest : public GameOverPanelTest {
 protected:
  using State = Qelvane::Plugins::QelLeaderboard::LeaderboardState;

  GameOverPanelLeagueTest() {
    // Tuning is completed first so that wins offer NextLevelButton, which the league tests check
    // at the end.
    CompleteTuning();
    leagues = engine::GameObject::Create("Leagues")->AddComponent<Game::Scripts::Controllers::LeaderboardController>();
    // The backend's text is wrapped under the name "leaderboards" because the collection is read
    // from an object with that field.
    auto collection = engine::json::FromJson<Qelvane::Plugins::QelLeaderboard::LeaderboardCollectionDTO>(
        Qelvane::Plugins::Utility::QelJsonUtility::WrapAsObject("leaderboards", backend.LeaderboardsText()));
    leagues->SetLeaderboardCollection(collection.value->Leaderboards());
    // The frames before the wait let the requests start, as otherwise it could end at once with
    // nothing in flight; those after it let the answers be taken in.
    run.sim.StepFrames(3);
    EXPECT_TRUE(run.sim.StepUntil([&] { return !client.HasRequestsInFlight(); }, std::chrono::seconds(5)));
    run.sim.StepFrames(3);
    EXPECT_EQ(League().State(), State::Updated);
  }

  // The board is looked up by mode 2, not by its id 12, and the result is dereferenced, so the
  // collection must have been set.
  Qelvane::Plugins::QelLeaderboard::Leaderboard& League() { return *leagues->GetLeaderboardByMode(2); }
  bool Logged(const std::string& part) const { return recorder.Contains(engine::LogType::Info, part); }

  static constexpr int kLeague = 12;
  // The backend must be declared before the client, which takes its address while being built.
  testing_support::LoopbackBackend backend;
  engine::HttpClient client{run.sim.engine, engine::HttpClientDesc{backend.BaseUrl()}};
  Game::Scripts::Controllers::LeaderboardController* leagues = nullptr;
};

TEST_F(GameOverPanelLeagueTest, TheBoardsStateDecidesWhetherTheLeagueTablePlaysAndTheLevelBarFollowsEither) {
  struct Case {
    State state;
    int lastPlayedLeague;
    const char* failure;  // null: the table plays
  };
  // A fresh or soon updated board plays even if no league was played before. An unchanged one
  // plays only when the last played league is this board, 12, and not with 5. A failed or expired
  // board does not play; the expired one fails even with 12, and with a message of its own.
  const Case cases[] = {
      {State::Updated, 0, nullptr},
      {State::ToBeUpdated, 0, nullptr},
      {State::UpdatedWithNoChange, kLeague, nullptr},
      {State::UpdatedWithNoChange, 5, "SetLeaderboard state check"},
      {State::UpdateFailed, 5, "SetLeaderboard state check"},
      {State::Expired, kLeague, "SetLeaderboard state check else"},
  };
  // The last known index is 2, and the unchanged board below is expected to play from rank 3, one
  // more.
  PlayerData::SetLastKnownLeagueIndex(2);
  for (const Case& c : cases) {
    const std::string label = Qelvane::Plugins::QelLeaderboard::LeaderboardStateName(c.state);
    // Each case must find only its own messages, or an earlier table's log line would satisfy a
    // later check.
    recorder.Clear();
    PlayerData::SetLastPlayedLeagueId(c.lastPlayedLeague);
    League().SetState(c.state);
    Open(MatchResultType::Win, 0, 40.0f, 3);
    EXPECT_EQ(Logged("Scroller initialized"), c.failure == nullptr) << label;
    EXPECT_EQ(Shown(panel->LeaderboardCheckConnectionContainer.Get()), c.failure != nullptr) << label;
    if (c.failure != nullptr) {
      EXPECT_TRUE(Logged(std::string("is invoked ") + c.failure)) << label;
    }
    const auto& played = panel->LeaderboardProgress->Params();
    if (c.failure == nullptr && c.state == State::UpdatedWithNoChange) {
      ASSERT_TRUE(played.has_value());
      EXPECT_EQ(played->LeaderboardData.PlayerPreviousRank, 3) << "an unchanged board plays from the last known place";
    }
    // The level bar follows once the table has played its change, or at once after a failure.
    bool tableFinished = c.failure != nullptr;
    auto finished = panel->LeaderboardProgress->AnimationFinished().Subscribe([&] { tableFinished = true; });
    // Steps single frames and stops as soon as the table is done, so that the level bar is still
    // seen animating just below. After a failure the loop is not entered; 300 frames is the limit.
    for (int frame = 0; frame < 300 && !tableFinished; ++frame) run.sim.StepFrames(1);
    EXPECT_TRUE(tableFinished) << label;
    EXPECT_FALSE(recorder.Contains(engine::LogType::Error, "Crashed")) << label;
    EXPECT_TRUE(panel->LevelBar->IsAnimating()) << label << ": the level bar plays either way";
    run.sim.StepSeconds(1.5);
    EXPECT_TRUE(Shown(panel->NextLevelButton.Get())) << label;
  }
}

TEST_F(GameOverPanelLeagueTest, ABoardThatStaysPendingIsGivenUpAfterTheTimeOutAndItsLateAnswerChangesNothing) {
  // Set before the screen opens, so the league step finds no answer and has to wait.
  League().SetState(State::Pending);
  Open(MatchResultType::Win, 0, 40.0f, 3);
  EXPECT_EQ(panel->VictoryPointText->GetText(), "3");
  EXPECT_FALSE(panel->LevelBar->IsAnimating()) << "the bar waits for the league table";
  run.sim.StepSeconds(1.1);
  EXPECT_TRUE(Shown(panel->LeaderboardLoadingText.Get()));
  // Together with the step before, this reaches 4.9 seconds, still waiting; the next 0.2 goes to
  // 5.1 and past the time-out, which places it at about five seconds.
  run.sim.StepSeconds(3.8);
  EXPECT_FALSE(panel->LevelBar->IsAnimating());
  run.sim.StepSeconds(0.2);
  EXPECT_TRUE(Logged("is invoked SetLeaderboard update timeout"));
  EXPECT_FALSE(Shown(panel->LeaderboardLoadingText.Get()));
  EXPECT_TRUE(Shown(panel->LeaderboardCheckConnectionContainer.Get()));
  EXPECT_TRUE(panel->LevelBar->IsAnimating());

  // The answer comes after the step was given up, when the level bar is already playing, and it
  // must not start the table beside it.
  League().SetState(State::Updated);
  run.sim.StepSeconds(1.5);
  EXPECT_FALSE(Logged("Scroller initialized")) << "the late answer is not played";
  EXPECT_TRUE(Shown(panel->NextLevelButton.Get()));
  EXPECT_TRUE(Shown(panel->HomeButton.Get()));
}

}  // namespace
