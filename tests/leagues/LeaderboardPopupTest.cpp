/*
 * Drives the league popup through the authored screens, from the button on the main menu to its
 * tabs, countdowns and notices. The fixture sets things up in order: the game and its screen
 * managers, the handshake, the controller with its boards and rankings, and last the main menu. A
 * click then opens the popup behind a loading overlay; once the boards have answered, Opened fires
 * and the tests read the panels. Tests steer the outcome by changing a board's state or remaining
 * time and stepping the simulated engine.
 */
#include "leagues/LeaderboardPopup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "content/ScreenManagers.h"
#include "core/GameBaseController.h"
#include "core/gm/QelGm.h"
#include "core/models/PlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/device/FixedReachability.h"
#include "engine/json/JsonText.h"
#include "engine/json/Value.h"
#include "engine/localization/ContentFolder.h"
#include "engine/localization/GlobalTextParameters.h"
#include "engine/localization/Localization.h"
#include "engine/net/HttpClient.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "flow/GameController.h"
#include "flow/MainMenuPanel.h"
#include "flow/MainMenuPanelParams.h"
#include "framework/navigation/OverlayManager.h"
#include "framework/navigation/PanelManager.h"
#include "framework/navigation/PopupManager.h"
#include "framework/navigation/models/OverlayView.h"
#include "framework/utility/QelJsonUtility.h"
#include "framework/widgets/TabControl.h"
#include "leagues/LeaderboardCellView.h"
#include "leagues/LeaderboardCollectionDTO.h"
#include "leagues/LeaderboardController.h"
#include "leagues/LeaderboardElement.h"
#include "leagues/LeaderboardScrollerElement.h"
#include "leagues/LeagueEntryData.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/LoopbackBackend.h"
#include "tests/support/PlayerDataRun.h"

namespace {

namespace nav = Qelvane::Plugins::QelNavigation;
using Game::Scripts::Views::LeaderboardPopup;
using Game::Scripts::Views::Elements::LeaderboardElement;
using Qelvane::Plugins::QelGameMaster::QelGm;
using State = Qelvane::Plugins::QelLeaderboard::LeaderboardState;

/// The authored screens over a brought-up, online game whose league client holds the loopback backend's three
/// boards (General 14, Regional 13, League 12, in that order) with rankings that rank the player; the main menu
/// is open.
class LeaderboardPopupTest : public ::testing::Test {
 protected:
  LeaderboardPopupTest() {
    engine::DeviceServices services;
    // A fixed LAN answer keeps the game online whatever the host's network.
    services.reachability =
        std::make_unique<engine::FixedReachability>(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    engine::Device::Install(std::move(services));
    run.BringUp();
    managers = Game::Zintar::Content::InstallScreenManagers();
    QelGm::CreateModules();
    // The handshake is completed directly from a text, so the player id is set before the
    // controller receives the boards. The player's own row is later checked against that id.
    QelGm::CompleteHandshake(engine::json::Parse(R"({"playerId":9007199254740993})").value->AsObject());
    leagues = engine::GameObject::Create("Leagues")->AddComponent<Game::Scripts::Controllers::LeaderboardController>();
    auto collection = engine::json::FromJson<Qelvane::Plugins::QelLeaderboard::LeaderboardCollectionDTO>(
        Qelvane::Plugins::Utility::QelJsonUtility::WrapAsObject("leaderboards", backend.LeaderboardsText()));
    leagues->SetLeaderboardCollection(collection.value->Leaderboards());
    run.sim.StepFrames(3);
    // The rankings arrive through the client, so the menu opens only once no request is left; the
    // frames around the wait let requests start and replies be handled. EXPECT is used because
    // ASSERT cannot stand in a constructor.
    EXPECT_TRUE(run.sim.StepUntil([&] { return !client.HasRequestsInFlight(); }, std::chrono::seconds(5)));
    run.sim.StepFrames(3);
    managers.Panels->ChangePanel(std::make_shared<Game::Scripts::Models::MainMenuPanelParams>(3, 0));
    run.sim.StepFrames(3);
    menu = dynamic_cast<Game::Scripts::Views::Panels::MainMenuPanel*>(managers.Panels->ActivePanelView());
    // The popup is fetched before it is first opened and the same object is used after it closes,
    // so the tests can look at it in both states.
    popup = dynamic_cast<LeaderboardPopup*>(managers.Popups->GetPopupView("LeaderboardPopup"));
  }

  // Mode 2 is the League board. This is a reference to the controller's own board, so changes made
  // through it reach the popup.
  Qelvane::Plugins::QelLeaderboard::Leaderboard& League() { return *leagues->GetLeaderboardByMode(2); }

  std::vector<std::string> TabCaptions() const {
    std::vector<std::string> captions;
    for (const auto& entry : popup->TabControl->GetTabControlEntries())
      captions.push_back(entry.Tab->GetGameObject().GetComponentInChildren<engine::ui::Text>(true)->GetText());
    return captions;
  }

  testing_support::LogRecorder recorder;
  testing_support::PlayerDataRun run;
  // Captions and countdowns are compared as English text, so the language is fixed here.
  engine::Localization localization{engine::ContentFolder() / "localization", "en"};
  engine::tween::TweenManager tweens{run.sim.engine};
  testing_support::LoopbackBackend backend;
  // Declared after the engine run and the backend, so it is destroyed before both of them.
  engine::HttpClient client{run.sim.engine, engine::HttpClientDesc{backend.BaseUrl()}};
  Game::Zintar::Content::ScreenManagers managers;
  Game::Scripts::Controllers::LeaderboardController* leagues = nullptr;
  Game::Scripts::Views::Panels::MainMenuPanel* menu = nullptr;
  LeaderboardPopup* popup = nullptr;
  bool opened = false;
};

TEST_F(LeaderboardPopupTest, TheLeaguesButtonOpensOneTabPerBoardLeagueFirstEachWithItsCountdownAndTable) {
  auto token = managers.Popups->Opened().Subscribe([this](const std::string& type) {
    // Opened reports the type of the popup, and only this popup sets the flag.
    if (type == "LeaderboardPopup") opened = true;
  });
  std::vector<std::string> overlays;
  auto overlayToken =
      managers.Overlays->Opening().Subscribe([&](const std::string& type) { overlays.push_back(type); });
  menu->OnLeaderboardButtonClicked();
  ASSERT_TRUE(run.sim.StepUntil([&] { return opened; }, std::chrono::seconds(5)));
  run.sim.StepSeconds(0.5);
  EXPECT_EQ(overlays, std::vector<std::string>{"LeaderboardLoadingOverlay"})
      << "its own loading overlay shows while the boards are brought up to date";
  EXPECT_EQ(managers.Overlays->ActiveOverlayView(), nullptr);

  // The backend lists General, Regional, League; the tabs stand in the reverse of that order,
  // which gives modes 2, 1, 0.
  EXPECT_EQ(TabCaptions(), (std::vector<std::string>{"League", "Regional", "General"}));
  ASSERT_EQ(popup->Panels().size(), 3u);
  const uint32_t modes[] = {2, 1, 0};
  for (size_t tab = 0; tab < 3; ++tab) {
    SCOPED_TRACE(tab);
    LeaderboardElement* panel = popup->Panels()[tab].Get();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Table().Mode, modes[tab]);
    EXPECT_TRUE(panel->IsReady());
    EXPECT_FALSE(panel->TryAgainText->ActiveSelf());
    ASSERT_TRUE(panel->Scroller->GetGameObject().ActiveSelf());
    const auto& rows = panel->Scroller->Data();
    // Zone rows are null entries in the scroller's data, so the non-null ones are counted: four
    // are expected in each table, and a larger size shows that zone rows were added.
    const auto tableRows = std::count_if(rows.begin(), rows.end(), [](const auto& row) { return row != nullptr; });
    EXPECT_EQ(tableRows, 4) << "three bots and the player";
    EXPECT_EQ(rows.size() > 4u, tab == 0) << "only the League table has zone rows";
  }
  LeaderboardElement* league = popup->Panels()[0].Get();
  EXPECT_TRUE(league->GetGameObject().ActiveInHierarchy()) << "the League tab is selected first";
  // Some time has passed since the board's end was set, so slightly under seven days remain and
  // the whole hours give 6d 23h, not 7d 0h.
  EXPECT_EQ(league->RemainingTimeText->GetText(), "Ends in 6d 23h") << "the board ends seven days after the server time";
  Game::Scripts::Views::Elements::LeaderboardCellView* player = league->Scroller->PlayerCellView();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->Data()->PlayerId, QelGm::PlayerId());
  EXPECT_NE(player->OwnLayer(), nullptr);

  // Left on the second tab, the popup opens on it again.
  popup->TabControl->GetTabControlEntries()[1].Tab->SetIsOn(true);
  run.sim.StepFrames(2);
  managers.Popups->Close();
  run.sim.StepSeconds(1.0);
  // Reset before the second click, or the wait below would end at once on the first opening's
  // flag.
  opened = false;
  menu->OnLeaderboardButtonClicked();
  ASSERT_TRUE(run.sim.StepUntil([&] { return opened; }, std::chrono::seconds(5)));
  run.sim.StepSeconds(0.5);
  EXPECT_EQ(popup->TabControl->GetActiveTab(), 1);
  EXPECT_TRUE(popup->Panels()[1]->GetGameObject().ActiveInHierarchy());
  EXPECT_FALSE(popup->Panels()[0]->GetGameObject().ActiveInHierarchy());
}

TEST_F(LeaderboardPopupTest, TheCountdownShowsDaysAndHoursElseTheClockAfterTheLabel) {
  auto token = managers.Popups->Opened().Subscribe([this](const std::string&) { opened = true; });
  menu->OnLeaderboardButtonClicked();
  ASSERT_TRUE(run.sim.StepUntil([&] { return opened; }, std::chrono::seconds(5)));
  const LeaderboardElement& panel = *popup->Panels()[0].Get();
  // The days and hours of the countdown pass through these shared parameters, which the test reads
  // back at the end.
  engine::GlobalTextParameters* parameters = Game::Scripts::Controllers::GameController::Instance()->GlobalTextParameters();
  ASSERT_NE(parameters, nullptr);
  using engine::TimeSpan;
  // With days left, only days and hours show: 53 hours 7 minutes gives 2d 5h. Below a day the
  // clock form is used, without the hours when there are none, and a negative remainder shows as
  // 00:00.
  const std::pair<TimeSpan, const char*> cases[] = {
      {TimeSpan::FromHours(2 * 24 + 5) + TimeSpan::FromMinutes(7), "Ends in 2d 5h"},
      {TimeSpan::FromHours(4) + TimeSpan::FromMinutes(3) + TimeSpan::FromSeconds(9), "Ends in: 04:03:09"},
      {TimeSpan::FromMinutes(59) + TimeSpan::FromSeconds(59), "Ends in: 59:59"},
      {TimeSpan::FromSeconds(-3), "Ends in: 00:00"},
  };
  for (const auto& [remaining, text] : cases) EXPECT_EQ(panel.RemainingText(remaining), text);
  // Still the values of the first case, since the clock texts after it leave these parameters
  // alone.
  EXPECT_EQ(parameters->GetParameterValue("DAY"), "2");
  EXPECT_EQ(parameters->GetParameterValue("HOUR"), "5");
}

TEST_F(LeaderboardPopupTest, BoardsThatDoNotComeInFiveSecondsCloseThePopupAndTheNoConnectionNoticeOpens) {
  // Pending before the click, so the popup has a board to wait for.
  League().SetState(State::Pending);
  menu->OnLeaderboardButtonClicked();
  run.sim.StepFrames(3);
  ASSERT_TRUE(managers.Popups->CompareActiveContentType("LeaderboardPopup"));
  // Together with the three frames this stays just short of five seconds; the 0.6 seconds below
  // bring the wait to about 5.4.
  run.sim.StepSeconds(4.8);
  EXPECT_TRUE(managers.Popups->CompareActiveContentType("LeaderboardPopup"));
  EXPECT_EQ(managers.Overlays->ActiveOverlayView()->ContentType, "LeaderboardLoadingOverlay");
  run.sim.StepSeconds(0.6);
  EXPECT_FALSE(managers.Popups->CompareActiveContentType("LeaderboardPopup"));
  ASSERT_NE(managers.Overlays->ActiveOverlayView(), nullptr);
  EXPECT_EQ(managers.Overlays->ActiveOverlayView()->ContentType, "NoInternetOverlay");
  EXPECT_FALSE(popup->GetGameObject().ActiveSelf());

  // The answer that comes late opens nothing.
  League().SetState(State::Updated);
  run.sim.StepSeconds(1.0);
  EXPECT_FALSE(popup->GetGameObject().ActiveSelf());
}

TEST_F(LeaderboardPopupTest, ABoardRunningOutClosesTheOpenPopup) {
  auto token = managers.Popups->Opened().Subscribe([this](const std::string&) { opened = true; });
  menu->OnLeaderboardButtonClicked();
  ASSERT_TRUE(run.sim.StepUntil([&] { return opened; }, std::chrono::seconds(5)));
  // Set after the opening, so the board runs out while the popup is on screen, well within the
  // half second stepped.
  League().RemainingSeconds = 0.01;
  run.sim.StepSeconds(0.5);
  EXPECT_FALSE(managers.Popups->CompareActiveContentType("LeaderboardPopup"));
  EXPECT_FALSE(popup->GetGameObject().ActiveSelf());
}

// One board's failure stays within its tab: Regional hides its table and top text and shows the
// notice, while League keeps its table and the popup still opens.
TEST_F(LeaderboardPopupTest, ATableThatIsNotReadyShowsItsNoticeAndTheOtherTabsTheirTables) {
  auto token = managers.Popups->Opened().Subscribe([this](const std::string&) { opened = true; });
  // An expired board answers at once, as not ready.
  leagues->GetLeaderboardByMode(1)->SetState(State::Expired);
  menu->OnLeaderboardButtonClicked();
  ASSERT_TRUE(run.sim.StepUntil([&] { return opened; }, std::chrono::seconds(5)));
  const LeaderboardElement& regional = *popup->Panels()[1].Get();
  EXPECT_FALSE(regional.IsReady());
  EXPECT_TRUE(regional.TryAgainText->ActiveSelf());
  EXPECT_FALSE(regional.Scroller->GetGameObject().ActiveSelf());
  EXPECT_FALSE(regional.TopTextContainer->ActiveSelf());
  EXPECT_TRUE(recorder.Contains(engine::LogType::Error, "Regional league is not ready."));
  EXPECT_TRUE(popup->Panels()[0]->IsReady());
  EXPECT_TRUE(popup->Panels()[0]->Scroller->GetGameObject().ActiveSelf());
}

}  // namespace
