/*
 * Follows rewards from arrival to payment: AddRewards stores them, NotifyRewards queues their
 * popups, and pressing the claim button pays the coins and removes the saved record. A launch
 * object stands for one run of the game, and restarting replaces it with a new one over the same
 * saved stats, so the tests can show what survives. Waiting popups open only as frames run, so
 * Settle comes between a notification and a look at the popup. Saved and Coins read the player
 * data directly and need no frames.
 */
#include "ui/popups/ClaimRewardPopup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/ScreenManagers.h"
#include "core/models/PlayerData.h"
#include "economy/QelRewardElement.h"
#include "economy/QelRewardsController.h"
#include "economy/RewardDTO.h"
#include "engine/localization/ContentFolder.h"
#include "engine/localization/Localization.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "framework/navigation/PopupManager.h"
#include "framework/stats/PlayerStats.h"
#include "framework/utility/ObservableList.h"
#include "leagues/NotificationReward.h"
#include "tests/support/PlayerDataRun.h"
#include "tests/support/TempFolder.h"
#include "ui/buttons/ButtonElement.h"

namespace {

using Game::Scripts::Models::PlayerData;
using Game::Scripts::Views::ClaimRewardPopup;
using Qelvane::Plugins::QelRewards::QelRewardsController;
using Qelvane::Plugins::QelRewards::RewardDTO;
using Strings = std::vector<std::string>;

/// A league reward record of the backend: mode 2 (a league), rank and coins.
RewardDTO League(int id, int rank, int coins) {
  // The first two constructor arguments form the record's id, so League(5, 1, 300) has the id
  // "1:5" and the payload {"mode":2,"rank":1,"soft":300}.
  return RewardDTO(1, id, "{\"mode\":2,\"rank\":" + std::to_string(rank) + ",\"soft\":" + std::to_string(coins) + "}");
}

/// One launch of the game over a save seeded with the reward stats and the coins of an earlier launch, with the
/// authored screens.
class Launch {
 public:
  Launch(const std::map<std::string, std::string>& save, float coins,
         const std::filesystem::path& languages = engine::ContentFolder() / "localization")
      : localization(languages, "en") {
    // The store is filled before BringUp so that the launch starts from these values. The screens
    // are installed after it and get two frames before a test uses them.
    for (const auto& [key, value] : save) run.store->SetString(key, value);
    run.store->SetFloat("CurrencyAmount", coins);
    run.BringUp();
    managers = Game::Zintar::Content::InstallScreenManagers();
    run.sim.StepFrames(2);
  }

  /// The saved reward stats as the store holds them now.
  std::map<std::string, std::string> Save() const {
    // Restart hands both lists on: the first keeps open rewards claimable, the second keeps
    // rewards already taken from being accepted again.
    return {{"UnclaimedRewards", run.store->GetString("UnclaimedRewards")},
            {"TakenRewardIds", run.store->GetString("TakenRewardIds")}};
  }

  // Declared first because the tween manager below is built on its engine. Members are destroyed
  // in reverse order, so the engine outlives the tweens and the screens.
  testing_support::PlayerDataRun run;
  engine::Localization localization;
  engine::tween::TweenManager tweens{run.sim.engine};
  Game::Zintar::Content::ScreenManagers managers;
};

class ClaimRewardPopupTest : public ::testing::Test {
 protected:
  ClaimRewardPopupTest() : game(std::make_unique<Launch>(std::map<std::string, std::string>{}, 100.0f)) {}

  /// Ends this launch with its save flushed and starts the next one on it.
  void Restart() {
    // Changed stats have to reach the store before it is read, or the next launch would start from
    // old values.
    Qelvane::Plugins::QelStats::PlayerStats::SaveDirtyStats();
    const auto save = game->Save();
    const float coins = game->run.store->GetFloat("CurrencyAmount");
    // The old launch is destroyed before the new one is built. Assigning straight from make_unique
    // would have both alive at once, since the new object is constructed before the old one is
    // released. Save and coins are copied out above because the store goes away here.
    game.reset();
    game = std::make_unique<Launch>(save, coins);
  }

  /// Lets the waiting popups open and grow in.
  void Settle() { game->run.sim.StepSeconds(1.0); }

  ClaimRewardPopup* Active() const {
    // Gives null both when no popup is active and when the active one is of another type.
    return dynamic_cast<ClaimRewardPopup*>(game->managers.Popups->ActivePopupView());
  }

  /// Presses the active reward popup's claim button as a finger would.
  void PressClaim() {
    ClaimRewardPopup* popup = Active();
    // A failed assertion leaves only this helper; the calling test goes on.
    ASSERT_NE(popup, nullptr);
    engine::ui::PointerEventData pointer;
    popup->ClaimButton->OnPointerDown(pointer);
    popup->ClaimButton->OnPointerUp(pointer);
  }

  std::string ShownAmount() const {
    ClaimRewardPopup* popup = Active();
    // The fallback text makes a comparison fail with a readable message instead of following a
    // null pointer.
    return popup != nullptr ? popup->Elements.at("soft")->AmountText->GetText() : "no popup";
  }

  static Strings Saved() {
    Strings ids;
    for (const RewardDTO& record : PlayerData::UnclaimedRewards()) ids.push_back(record.GetId());
    return ids;
  }

  static float Coins() { return PlayerData::CurrencyAmount(); }

  std::unique_ptr<Launch> game;
};

TEST_F(ClaimRewardPopupTest, LikeRewardsGiveOnePopupPaidOnceAndAResentRewardIsNotPaidAgainAfterARestart) {
  // Equal mode and rank make these two alike. They merge under the first id with 300 + 200 = 500
  // coins.
  QelRewardsController::AddRewards({League(5, 1, 300), League(6, 1, 200)});
  QelRewardsController::NotifyRewards();
  Settle();
  EXPECT_EQ(ShownAmount(), "500");
  EXPECT_EQ(Saved(), Strings{"1:5"});
  QelRewardsController::AddRewards({League(6, 1, 200)});
  EXPECT_EQ(Saved(), Strings{"1:5"}) << "1:6 was merged away, so it is not taken in again";

  PressClaim();
  // No frame runs between the two presses, so the popup is still active and the second press
  // reaches the same button. The balance ends at 100 + 500 = 600, not 1100.
  PressClaim();
  EXPECT_FLOAT_EQ(Coins(), 600.0f) << "a second press pays nothing";
  EXPECT_TRUE(Saved().empty());
  // The coins and the claim were flushed together in the frame of the grant.
  EXPECT_FALSE(game->run.store->HasPendingChanges());
  EXPECT_FLOAT_EQ(game->run.store->GetFloat("CurrencyAmount"), 600.0f);
  EXPECT_EQ(game->run.store->GetString("UnclaimedRewards"), R"({"_list":[]})");
  Settle();
  EXPECT_EQ(game->managers.Popups->ActivePopupView(), nullptr) << "one popup for the merged pair";

  Restart();
  // The taken ids came over with the restart, so neither the claimed 1:5 nor the merged 1:6 is
  // accepted when the backend sends them again.
  QelRewardsController::AddRewards({League(5, 1, 300), League(6, 1, 200)});
  QelRewardsController::NotifyRewards();
  Settle();
  EXPECT_TRUE(Saved().empty());
  EXPECT_EQ(Active(), nullptr);
  EXPECT_FLOAT_EQ(Coins(), 600.0f);
}

TEST_F(ClaimRewardPopupTest, ClosingWithoutConfirmingKeepsTheRewardForTheNextNotificationAndARestart) {
  QelRewardsController::AddRewards({League(5, 3, 1234)});
  QelRewardsController::NotifyRewards();
  Settle();
  ClaimRewardPopup* popup = Active();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->TitleText->GetText(), "League completed!");
  EXPECT_EQ(popup->MessageText->GetText(), "You finished at rank 3.");
  // Only the display is shortened; the claim at the end pays the full 1234.
  EXPECT_EQ(ShownAmount(), "1.2k");

  popup->CloseButtonClicked();
  Settle();
  EXPECT_EQ(Active(), nullptr);
  EXPECT_FLOAT_EQ(Coins(), 100.0f);
  EXPECT_EQ(Saved(), Strings{"1:5"});

  QelRewardsController::NotifyRewards();
  Settle();
  ASSERT_NE(Active(), nullptr) << "the closed reward is offered again";
  // Closes the popup once more without a claim, so the restart begins with the reward still open.
  game->managers.Popups->CloseNow();
  Restart();
  EXPECT_EQ(Saved(), Strings{"1:5"});
  QelRewardsController::NotifyRewards();
  Settle();
  PressClaim();
  // 100 + 1234 = 1334, paid once although the reward was offered three times.
  EXPECT_FLOAT_EQ(Coins(), 1334.0f);
  EXPECT_TRUE(Saved().empty());
}

TEST_F(ClaimRewardPopupTest, UnlikeRewardsOpenOnePopupEachOneAfterTheOther) {
  // The ranks differ, so the two records are not merged and each needs its own claim.
  QelRewardsController::AddRewards({League(5, 1, 300), League(6, 2, 950)});
  QelRewardsController::NotifyRewards();
  Settle();
  Strings shown{ShownAmount()};
  PressClaim();
  Settle();
  shown.push_back(ShownAmount());
  PressClaim();
  // Sorted because the test does not fix which of the two popups comes first.
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (Strings{"300", "950"}));
  Settle();
  EXPECT_EQ(Active(), nullptr);
  // 100 + 300 + 950 = 1350.
  EXPECT_FLOAT_EQ(Coins(), 1350.0f);
}

TEST_F(ClaimRewardPopupTest, ALikeRewardArrivingWhileAPopupIsQueuedGetsItsOwnPopupSoNoCoinIsLost) {
  QelRewardsController::AddRewards({League(5, 1, 300)});
  QelRewardsController::NotifyRewards();
  Settle();
  // Same mode and rank as 1:5, so the two would merge if both were still waiting. 1:5 is already
  // on screen with 300, and its popup keeps that amount.
  QelRewardsController::AddRewards({League(7, 1, 200)});
  QelRewardsController::NotifyRewards();
  EXPECT_EQ(Saved(), (Strings{"1:5", "1:7"})) << "the shown 1:5 takes nothing in";
  EXPECT_EQ(ShownAmount(), "300");
  PressClaim();
  Settle();
  EXPECT_EQ(ShownAmount(), "200");
  PressClaim();
  // 100 + 300 + 200 = 600, so both amounts arrive although they were claimed separately.
  EXPECT_FLOAT_EQ(Coins(), 600.0f);
}

TEST_F(ClaimRewardPopupTest, APushRewardPaysOnConfirmAndLeavesTheSavedListAlone) {
  auto push = std::make_shared<Qelvane::Plugins::QelLeaderboard::NotificationReward>(50);
  // Goes around AddRewards, so there is no saved record and the popup works from the reward object
  // itself.
  QelRewardsController::QuickReward(0, push);
  Settle();
  ClaimRewardPopup* popup = Active();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->CurrentReward()->GetId(), "0:0");
  EXPECT_EQ(popup->TitleText->GetText(), "A gift for you!");
  EXPECT_EQ(popup->MessageText->GetText(), "Thanks for coming back! Here are your coins.");
  PressClaim();
  // 100 + 50 = 150.
  EXPECT_FLOAT_EQ(Coins(), 150.0f);
  EXPECT_TRUE(Saved().empty());
  EXPECT_EQ(PlayerData::TakenRewardIds().Count(), 0) << "nothing marks a push reward taken";

  // A push reward is never saved: closed without confirming, it is gone.
  Settle();
  // The same object can be offered again after its claim, as no taken id stands in the way.
  QelRewardsController::QuickReward(0, push);
  Settle();
  ASSERT_NE(Active(), nullptr);
  Active()->CloseButtonClicked();
  Settle();
  EXPECT_FLOAT_EQ(Coins(), 150.0f);
  EXPECT_EQ(Active(), nullptr);
}

TEST_F(ClaimRewardPopupTest, TheTitleFollowsTheLeaguesMode) {
  struct Case {
    int mode;
    const char* title;
  };
  for (const Case& c : {Case{0, "Global league completed!"}, Case{1, "Regional league completed!"},
                        Case{2, "League completed!"}}) {
    SCOPED_TRACE(c.mode);
    // Each round gets its own id, 1:10, 1:11 and 1:12, because a claimed id would not be accepted
    // a second time.
    QelRewardsController::AddRewards({RewardDTO(1, 10 + c.mode, "{\"mode\":" + std::to_string(c.mode) +
                                                                     ",\"rank\":1,\"soft\":10}")});
    QelRewardsController::NotifyRewards();
    Settle();
    ASSERT_NE(Active(), nullptr);
    EXPECT_EQ(Active()->TitleText->GetText(), c.title);
    PressClaim();
    Settle();
  }
}

TEST_F(ClaimRewardPopupTest, ALanguageChangeRebuildsTheTextsAndPaysNothing) {
  testing_support::TempFolder languages;
  // The launch starts in English, so the replacement folder needs that file next to the test
  // language.
  std::filesystem::copy_file(engine::ContentFolder() / "localization" / "en.json", languages.Path() / "en.json");
  std::ofstream(languages.Path() / "tt.json")
      << R"({"language": "Testish", "code": "tt", "terms": {"LeagueTexts/LeagueEndText": "LIGA",)"
      << R"( "LeagueTexts/LeagueRankText": "RANG {[Rank]}"}})";
  // Ends the fixture's launch first, so that two launches never exist together.
  game.reset();
  game = std::make_unique<Launch>(std::map<std::string, std::string>{}, 100.0f, languages.Path());
  QelRewardsController::AddRewards({League(5, 3, 300)});
  QelRewardsController::NotifyRewards();
  Settle();
  ASSERT_NE(Active(), nullptr);
  // No frame is stepped before the checks, so the open popup has to rewrite its texts during the
  // language change itself.
  ASSERT_TRUE(game->localization.SetCurrentLanguage("tt"));
  EXPECT_EQ(Active()->TitleText->GetText(), "LIGA");
  EXPECT_EQ(Active()->MessageText->GetText(), "RANG 3");
  EXPECT_EQ(ShownAmount(), "300");
  EXPECT_FLOAT_EQ(Coins(), 100.0f);
  PressClaim();
  EXPECT_FLOAT_EQ(Coins(), 400.0f);
}

TEST_F(ClaimRewardPopupTest, TheTakenIdsKeepOnlyTheNewest) {
  const int limit = QelRewardsController::kTakenRewardIdsLimit;
  // Runs limit + 1 times, one claim more than the list holds, so exactly the oldest id, 1:0, has
  // to drop out. The records carry no coins and are claimed without a popup.
  for (int id = 0; id <= limit; ++id) {
    QelRewardsController::AddRewards({RewardDTO(1, id, "{}")});
    ASSERT_TRUE(QelRewardsController::ClaimReward("1:" + std::to_string(id)));
  }
  const auto& taken = PlayerData::TakenRewardIds();
  ASSERT_EQ(taken.Count(), limit);
  // The list runs from oldest to newest: 1:1 has moved to the front and the last claimed id is at
  // the end.
  EXPECT_EQ(taken[0], "1:1");
  EXPECT_EQ(taken[limit - 1], "1:" + std::to_string(limit));
  // Every record was claimed in its own round, so no saved one is left under this id.
  EXPECT_FALSE(QelRewardsController::ClaimReward("1:3")) << "a claim of an unsaved reward is refused";
}

}  // namespace
