#include "ui/AudioEventController.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/config/GameConfig.h"
#include "core/models/PlayerData.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "flow/GameController.h"
#include "services/QelAd.h"
#include "tests/framework/navigation/NavigationTestScene.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/PlayerDataRun.h"
#include "tests/support/RecordingAudioBackend.h"
#include "ui/buttons/TabClickPublisherBehaviour.h"

namespace {

using engine::audio::AudioManager;
using engine::audio::PlaylistState;
using Game::Scripts::Controllers::AudioEventController;
using Game::Scripts::Models::MuteSource;
using Game::Scripts::Models::PlayerData;
using Qelvane::Plugins::QelAd::AdFormat;
using Qelvane::Plugins::QelAd::AdUserResult;
using Qelvane::Plugins::QelAd::QelAd;
using Entries = std::vector<std::string>;

const char* const kGroups[] = {"CommonButton", "ItemSelect", "ItemEquip",      "BuyItem",      "TabChange",
                               "Mission",      "CoinIncrease", "LevelCompleted", "Countdown_1", "Countdown_2",
                               "CountdownScreen", "StartWhistle", "Victory",     "LevelProgress",
                               "Acceleration_2_Loop", "Goaall", "BallTap", "Lose"};

/// The running game with an audio manager over a recorder whose clips carry their group's or playlist's name;
/// the sound controller is created once the flags are set.
class AudioEventControllerTest : public testing::Test {
 protected:
  AudioEventControllerTest() {
    auto backend = std::make_unique<testing_support::RecordingAudioBackend>();
    recorder = backend.get();
    audio = std::make_unique<AudioManager>(run.sim.engine, std::move(backend));
    for (const char* group : kGroups) {
      bool ui = std::string(group) == "CommonButton" || std::string(group) == "TabChange";
      audio->AddGroup({group, {group}, 1.0f, ui ? "UI" : ""});
    }
    for (const char* playlist : {"MainMenu", "InGame", "StadiumAmbiance"})
      audio->AddPlaylist({playlist, {playlist}, 0.0f, 1.0f});
    run.BringUp();
  }

  void Start(bool sounds, bool music) {
    auto& config = Game::Scripts::Models::GameConfig::Instance();
    config.SoundsEnabled = sounds;
    config.MusicEnabled = music;
    controller = engine::GameObject::Create("Audio")->AddComponent<AudioEventController>();
    for (int frame = 0; frame < 600 && !run.Hub().IsInitialized(); ++frame) run.sim.StepFrames(1);
    ASSERT_TRUE(run.Hub().IsInitialized());
    run.sim.StepFrames(2);
    recorder->Clear();
  }

  /// The journal entries added while the action ran.
  Entries During(const std::function<void()>& action) {
    recorder->Clear();
    action();
    return recorder->Journal();
  }

  bool AllMuted() const { return audio->IsGroupMuted("CommonButton") && audio->ArePlaylistsMuted(); }
  bool NoneMuted() const { return !audio->IsGroupMuted("CommonButton") && !audio->ArePlaylistsMuted(); }

  testing_support::LogRecorder logs;
  testing_support::PlayerDataRun run;
  testing_support::RecordingAudioBackend* recorder = nullptr;
  std::unique_ptr<AudioManager> audio;
  AudioEventController* controller = nullptr;
};

TEST_F(AudioEventControllerTest, WithBothFlagsOffNothingIsSubscribedAndNothingPlays) {
  Start(false, false);
  run.sim.engine.DispatchPause(true);
  run.sim.engine.DispatchPause(false);
  run.sim.engine.DispatchFocus(false);
  QelAd::RaiseAdStarted(AdFormat::Interstitial, "unit");
  PlayerData::SetSound(false);
  Game::Scripts::Behaviours::TabClickPublisherBehaviour tab;
  tab.OnPointerClick(engine::ui::PointerEventData{});
  controller->OnButtonClicked();
  controller->OnPanelOpened("MainMenuPanel");
  controller->OnCurrencyChangeStarted(1.0f);
  run.sim.StepSeconds(1.5);
  controller->Dispose();

  EXPECT_TRUE(recorder->Journal().empty());
  EXPECT_TRUE(controller->SoundResults.empty());
  EXPECT_EQ(controller->MuteSource, MuteSource::Self);
  EXPECT_TRUE(NoneMuted());
}

TEST_F(AudioEventControllerTest, EachEventPlaysOrStopsItsGroups) {
  Start(true, true);
  struct Case {
    const char* name;
    std::function<void()> before;
    std::function<void()> event;
    Entries expected;
  };
  auto play = [this](const char* group) { return [this, group] { audio->PlaySound(group); }; };
  auto none = [] {};
  const std::vector<Case> cases{
      {"button", none, [this] { controller->OnButtonClicked(); }, {"play CommonButton"}},
      {"tab", none, [this] { controller->OnTabClicked(); }, {"play TabChange"}},
      {"kick-off stops the UI bus", play("CommonButton"), [this] { controller->OnKickOffDone(); },
       {"play StartWhistle", "stop CommonButton"}},
      {"unlock popup", play("CoinIncrease"), [this] { controller->OnPopupOpened("UnlockPopup"); },
       {"play LevelCompleted", "stop CoinIncrease"}},
      {"other popup", none, [this] { controller->OnPopupOpened("ShopPopup"); }, {}},
      {"result screen closed", play("Countdown_2"), [this] { controller->OnPanelClosed("GameOverPanel"); },
       {"stop Countdown_2"}},
      {"other panel closed", play("Countdown_2"), [this] { controller->OnPanelClosed("MainMenuPanel"); }, {}},
      {"celebration ended",
       [this] {
         audio->TriggerPlaylistClip("InGame", "InGame");
         audio->PlaySound("Acceleration_2_Loop");
       },
       [this] { controller->OnCelebrationEnded(); }, {"stop InGame", "stop Acceleration_2_Loop"}},
      {"ball tap", none, [this] { controller->OnBallTap(); }, {"play BallTap"}},
      {"lose", none, [this] { controller->OnLose(); }, {"play Lose"}},
      {"victory", none, [this] { controller->OnVictory(); }, {"play Victory"}},
      {"start whistle", none, [this] { controller->OnStartWhistle(); }, {"play StartWhistle"}},
      {"countdown step", none, [this] { controller->OnStartCoundownIterated(0); }, {"play Countdown_1"}},
      {"countdown over", none, [this] { controller->OnStartCoundownIterated(-1); }, {}},
      {"coin counter disabled", play("BuyItem"), [this] { controller->OnCurrencyElementDisabled(0.5f); },
       {"stop BuyItem"}},
  };
  for (const Case& row : cases) {
    row.before();
    EXPECT_EQ(During(row.event), row.expected) << row.name;
    audio->StopBus("UI");
    for (const char* group : kGroups) audio->StopSound(group);
  }
  ASSERT_TRUE(controller->SoundResults.contains("CommonButton"));
  EXPECT_EQ(controller->SoundResults.at("CommonButton").Group, "CommonButton");
}

TEST_F(AudioEventControllerTest, ClicksAndTabsArriveThroughTheirPublishers) {
  Start(true, false);
  Game::Scripts::Behaviours::TabClickPublisherBehaviour tab;
  EXPECT_EQ(During([&] { tab.OnPointerClick(engine::ui::PointerEventData{}); }), Entries{"play TabChange"});
}

TEST_F(AudioEventControllerTest, PanelsStartStopAndLevelTheirMusic) {
  Start(true, true);
  EXPECT_FLOAT_EQ(audio->GetPlaylistVolume("MainMenu"), 0.6f) << "volumes come from the configuration";
  EXPECT_FLOAT_EQ(audio->GetPlaylistVolume("InGame"), 0.35f);
  EXPECT_FLOAT_EQ(audio->GetPlaylistVolume("StadiumAmbiance"), 0.5f);

  EXPECT_EQ(During([this] { controller->OnPanelOpened("InGamePanel"); }),
            (Entries{"play InGame loop", "play StadiumAmbiance loop"}));
  EXPECT_EQ(During([this] { run.sim.StepSeconds(0.35); }), Entries{"play CountdownScreen"});

  EXPECT_EQ(During([this] { controller->OnPanelOpened("MainMenuPanel"); }),
            (Entries{"stop StadiumAmbiance", "stop InGame", "play MainMenu loop", "volume MainMenu 60"}));
  EXPECT_EQ(audio->GetPlaylistState("MainMenu"), PlaylistState::Playing);
  EXPECT_EQ(During([this] { controller->OnPanelOpened("MainMenuPanel"); }), Entries{"volume MainMenu 60"})
      << "a playing main-menu clip is not restarted";

  EXPECT_EQ(During([this] { controller->OnPanelOpened("CustomizationPanel"); }), Entries{"volume MainMenu 35"});
  EXPECT_EQ(During([this] { controller->OnPanelOpened("InGamePanel"); }),
            (Entries{"pause MainMenu", "play InGame loop", "play StadiumAmbiance loop"}));
  EXPECT_EQ(audio->GetPlaylistState("MainMenu"), PlaylistState::Paused);
  EXPECT_EQ(During([this] { controller->OnPanelOpened("LeaguePanel"); }), Entries{});
}

TEST_F(AudioEventControllerTest, WithMusicOffOnlyTheStadiumAmbiancePlays) {
  Start(true, false);
  EXPECT_EQ(During([this] { controller->OnPanelOpened("InGamePanel"); }), Entries{"play StadiumAmbiance loop"});
  EXPECT_EQ(During([this] { controller->OnPanelOpened("MainMenuPanel"); }),
            Entries{"stop StadiumAmbiance"});
  EXPECT_EQ(audio->GetPlaylistState("MainMenu"), PlaylistState::Stopped);
}

TEST_F(AudioEventControllerTest, ACoinCountTicksFifteenTimesOverItsLengthAndYieldsToTheLevelSound) {
  Start(true, false);
  controller->OnCurrencyChangeStarted(1.5f);
  run.sim.StepFrames(1);
  EXPECT_EQ(recorder->Entries("play CoinIncrease").size(), 1u) << "the first tick is at once";
  run.sim.StepSeconds(1.0);
  size_t afterOneSecond = recorder->Entries("play CoinIncrease").size();
  EXPECT_GT(afterOneSecond, 1u);
  EXPECT_LT(afterOneSecond, 15u);
  run.sim.StepSeconds(0.6);
  EXPECT_EQ(recorder->Entries("play CoinIncrease").size(), 15u);

  recorder->Clear();
  controller->OnCurrencyChangeStarted(1.5f);
  run.sim.StepFrames(1);
  size_t beforeLevelSound = recorder->Entries("play CoinIncrease").size();
  audio->PlaySound("LevelCompleted");
  run.sim.StepSeconds(1.6);
  EXPECT_EQ(recorder->Entries("play CoinIncrease").size(), beforeLevelSound)
      << "ticks while the level sound plays are skipped";
}

TEST_F(AudioEventControllerTest, ADisabledCoinCounterMutesTheCoinsForItsCountLength) {
  Start(true, false);
  controller->OnCurrencyElementDisabled(1.0f);
  EXPECT_TRUE(audio->IsGroupMuted("CoinIncrease"));
  run.sim.StepSeconds(0.9);
  EXPECT_TRUE(audio->IsGroupMuted("CoinIncrease"));
  run.sim.StepSeconds(0.2);
  EXPECT_FALSE(audio->IsGroupMuted("CoinIncrease"));
}

TEST_F(AudioEventControllerTest, PauseAndFocusMuteAndUnmuteEverything) {
  Start(true, true);
  audio->TriggerPlaylistClip("MainMenu", "MainMenu");
  run.sim.engine.DispatchPause(true);
  EXPECT_TRUE(AllMuted());
  EXPECT_FLOAT_EQ(recorder->VolumeOf("MainMenu"), 0.0f);
  run.sim.engine.DispatchPause(false);
  EXPECT_TRUE(NoneMuted());
  EXPECT_FLOAT_EQ(recorder->VolumeOf("MainMenu"), 0.6f);
  run.sim.engine.DispatchFocus(false);
  EXPECT_TRUE(AllMuted());
  run.sim.engine.DispatchFocus(true);
  EXPECT_TRUE(NoneMuted());

  controller->Dispose();
  run.sim.engine.DispatchPause(true);
  EXPECT_TRUE(NoneMuted()) << "disposed, it follows nothing";
}

TEST_F(AudioEventControllerTest, AFullScreenAdHoldsTheMuteUntilItEnds) {
  Start(true, true);
  QelAd::RaiseAdStarted(AdFormat::Banner, "banner");
  EXPECT_EQ(controller->MuteSource, MuteSource::Self);
  EXPECT_TRUE(NoneMuted());

  QelAd::RaiseAdStarted(AdFormat::Interstitial, "unit");
  EXPECT_EQ(controller->MuteSource, MuteSource::Ad);
  EXPECT_TRUE(AllMuted());
  run.sim.engine.DispatchPause(true);
  run.sim.engine.DispatchPause(false);
  EXPECT_TRUE(AllMuted()) << "resuming during the ad does not unmute";

  QelAd::RaiseAdFinished(AdFormat::Interstitial, "unit", AdUserResult::Watched);
  EXPECT_EQ(controller->MuteSource, MuteSource::Self);
  EXPECT_TRUE(NoneMuted());
}

TEST_F(AudioEventControllerTest, ThePlayersSoundSettingHoldsFromTheStartAndAgainstResumeFocusAndAds) {
  PlayerData::SetSound(false);
  Start(true, true);
  EXPECT_TRUE(AllMuted()) << "the saved setting applies at start";

  run.sim.engine.DispatchPause(true);
  run.sim.engine.DispatchPause(false);
  EXPECT_TRUE(AllMuted()) << "resuming";
  run.sim.engine.DispatchFocus(false);
  run.sim.engine.DispatchFocus(true);
  EXPECT_TRUE(AllMuted()) << "regaining focus";
  QelAd::RaiseAdStarted(AdFormat::RewardedVideo, "unit");
  QelAd::RaiseAdFinished(AdFormat::RewardedVideo, "unit", AdUserResult::Watched);
  EXPECT_TRUE(AllMuted()) << "an ad's end";
  EXPECT_EQ(controller->MuteSource, MuteSource::Self);

  PlayerData::SetSound(true);
  EXPECT_TRUE(NoneMuted());
  PlayerData::SetSound(false);
  EXPECT_TRUE(AllMuted());
}

TEST_F(AudioEventControllerTest, PanelsArriveThroughTheManagerAndTheSettingReplaysTheActivePanelsMusic) {
  engine::tween::TweenManager tweens{run.sim.engine};
  nav_test::ScreenSet set;
  set.panels = {"MainMenuPanel", "GameOverPanel"};
  nav_test::Screens screens = nav_test::BuildScreens(set);
  run.sim.StepFrames(1);
  Start(true, true);
  using Qelvane::Plugins::QelNavigation::Models::NavigationType;
  using Qelvane::Plugins::QelNavigation::Models::PanelTransitionType;

  EXPECT_EQ(During([&] {
              screens.panels->ChangePanel("MainMenuPanel", NavigationType::Queue, PanelTransitionType::None);
            }),
            (Entries{"play MainMenu loop", "volume MainMenu 60"}));
  EXPECT_EQ(During([] { PlayerData::SetSound(false); }),
            (Entries{"volume MainMenu 0", "stop MainMenu", "play MainMenu loop"}))
      << "muted, and the main-menu clip triggered again";
  EXPECT_TRUE(AllMuted());

  screens.panels->ChangePanel("GameOverPanel", NavigationType::Queue, PanelTransitionType::None);
  run.sim.StepSeconds(0.2);
  ASSERT_TRUE(screens.panels->CompareActiveContentType("GameOverPanel"));
  EXPECT_EQ(During([] { PlayerData::SetSound(true); }), Entries{"volume MainMenu 60"})
      << "unmuted; a panel without music starts none";
}

}  // namespace
