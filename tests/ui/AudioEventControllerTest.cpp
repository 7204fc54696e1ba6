/*
 * Checks which sound groups and playlists the controller plays, stops, levels and mutes in answer
 * to panel, match, shop, quest and ad events. A recording backend writes audio calls down as text
 * such as "play BallTap", and most tests compare the entries added while one action runs. The
 * fixture first builds the audio manager and brings the game up; Start then sets the two
 * configuration flags, creates the controller and empties the journal, so it has to precede any
 * expectation. Some tests call the handlers directly, others raise the event at its source to
 * prove the subscription as well.
 */
#include "ui/AudioEventController.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/config/GameConfig.h"
#include "core/models/PlayerData.h"
#include "economy/CustomizationBaseElement.h"
#include "economy/CustomizationPackDisplayerElement.h"
#include "economy/PremiumShopController.h"
#include "economy/QuestController.h"
#include "economy/UpgradeController.h"
#include "economy/UpgradeData.h"
#include "economy/VipPackData.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "flow/GameController.h"
#include "flow/GameOverPanel.h"
#include "flow/GameOverPanelParams.h"
#include "services/QelAd.h"
#include "tests/framework/navigation/NavigationTestScene.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/PlayerDataRun.h"
#include "tests/support/QuestFixtures.h"
#include "tests/support/RecordingAudioBackend.h"
#include "ui/buttons/ButtonElement.h"
#include "ui/buttons/RewardedButtonWithFillElement.h"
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

// The fixture registers a group for each of these names, and the table tests walk the same list to
// silence everything between rows.
const char* const kGroups[] = {"CommonButton", "ItemSelect", "ItemEquip",      "BuyItem",      "TabChange",
                               "Mission",      "CoinIncrease", "LevelCompleted", "Countdown_1", "Countdown_2",
                               "CountdownScreen", "StartWhistle", "Victory",     "LevelProgress",
                               "Acceleration_2_Loop", "Goaall", "BallTap", "Lose"};

/// An item tile without containers.
class PlainTile final : public Game::Scripts::Views::Elements::CustomizationBaseElement {
 public:
  // The toggles do nothing, so the click methods inherited from the base can be driven without any
  // child objects.
  void ToggleSelectedContainer(bool) override {}
  void ToggleEquippedIconObject(bool) override {}
  void ToggleEquipContainer(bool) override {}
  void ToggleLockContainer(bool) override {}
  void ToggleBuyContainer(bool) override {}
};

/// The running game with an audio manager over a recorder whose clips carry their group's or playlist's name;
/// the sound controller is created once the flags are set.
class AudioEventControllerTest : public testing::Test {
 protected:
  AudioEventControllerTest() {
    auto backend = std::make_unique<testing_support::RecordingAudioBackend>();
    // Taken before the move on the next line, because the manager owns the backend from then on.
    // The pointer is usable as long as audio lives.
    recorder = backend.get();
    audio = std::make_unique<AudioManager>(run.sim.engine, std::move(backend));
    for (const char* group : kGroups) {
      // These two groups sit on the "UI" bus, so they are the ones a stop of that bus can reach;
      // the kick-off and quit expectations rely on it.
      bool ui = std::string(group) == "CommonButton" || std::string(group) == "TabChange";
      audio->AddGroup({group, {group}, 1.0f, ui ? "UI" : ""});
    }
    // A playlist holds a single clip of its own name, which is why TriggerPlaylistClip is given
    // the same word twice in the tests.
    for (const char* playlist : {"MainMenu", "InGame", "StadiumAmbiance"})
      audio->AddPlaylist({playlist, {playlist}, 0.0f, 1.0f});
    // The game comes up last, when the audio manager with its groups and playlists already exists.
    run.BringUp();
  }

  /// Steps until the root is initialised; screens built afterwards get no main menu from the hub's bring-up.
  void WaitForTheGame() {
    // The wait gives up silently after 600 frames. Start repeats it and asserts the result, so a
    // hub that never comes up is reported there.
    for (int frame = 0; frame < 600 && !run.Hub().IsInitialized(); ++frame) run.sim.StepFrames(1);
  }

  // Both flags are written before the controller is created, and both are written on every call
  // because the configuration is a shared instance. A failed assertion in here leaves only this
  // helper, not the test that called it.
  void Start(bool sounds, bool music) {
    auto& config = Game::Scripts::Models::GameConfig::Instance();
    config.SoundsEnabled = sounds;
    config.MusicEnabled = music;
    quests = engine::GameObject::Create("Quests")->AddComponent<Game::Scripts::Controllers::QuestController>();
    controller = engine::GameObject::Create("Audio")->AddComponent<AudioEventController>();
    for (int frame = 0; frame < 600 && !run.Hub().IsInitialized(); ++frame) run.sim.StepFrames(1);
    ASSERT_TRUE(run.Hub().IsInitialized());
    // Two more frames let start-up work finish, and clearing the journal afterwards keeps its
    // entries out of the tests.
    run.sim.StepFrames(2);
    recorder->Clear();
  }

  /// The journal entries added while the action ran.
  Entries During(const std::function<void()>& action) {
    // Clearing first means the result holds the action's entries alone. It also discards earlier
    // history, so later counts on the recorder start from here. The returned list is a copy that a
    // further clear does not touch.
    recorder->Clear();
    action();
    return recorder->Journal();
  }

  // CommonButton stands in for the sound groups. If groups and playlists disagree, both this and
  // NoneMuted return false, so neither is simply the opposite of the other.
  bool AllMuted() const { return audio->IsGroupMuted("CommonButton") && audio->ArePlaylistsMuted(); }
  bool NoneMuted() const { return !audio->IsGroupMuted("CommonButton") && !audio->ArePlaylistsMuted(); }

  testing_support::LogRecorder logs;
  // Declared before audio, which is built on this engine, so that the manager is destroyed first.
  testing_support::PlayerDataRun run;
  // Not owned; it points into the backend held by audio.
  testing_support::RecordingAudioBackend* recorder = nullptr;
  std::unique_ptr<AudioManager> audio;
  // Null until Start has run, as is quests.
  AudioEventController* controller = nullptr;
  Game::Scripts::Controllers::QuestController* quests = nullptr;
};

/// The game's and the interface's events that the controller follows, raised through their own sources.
struct Sources {
  // The pack member is initialised before this body runs, so the card can be given it here.
  Sources() {
    tile = engine::GameObject::Create("Tile")->AddComponent<PlainTile>();
    card = engine::GameObject::Create("PackCard")
               ->AddComponent<Game::Scripts::Views::Elements::CustomizationPackDisplayerElement>();
    card->Initialize(pack);
  }
  // The quest is registered first so that the claim has something to work on.
  void ClaimQuest(Game::Scripts::Controllers::QuestController& quests) {
    quests.RegisterDailyQuest(testing_support::MakeDailyQuest(
        {testing_support::MakeQuest("ScoreGoals", Game::Scripts::Quests::Tasks::TaskType::ScoreGoal, 1, 1, 50)}));
    quests.ClaimRewards();
  }

  // The card shows the same pack that the tests grant, which is why the card's use button changes
  // its answer after GrantPack.
  Game::Scripts::Models::VipPackData pack{"zintar_eq_us", "US", {}, {}, {}};
  PlainTile* tile = nullptr;
  Game::Scripts::Views::Elements::CustomizationPackDisplayerElement* card = nullptr;
};

/// A countdown button offering a rewarded video, built inactive.
Game::Scripts::Views::Elements::RewardedButtonWithFillElement* MakeCountdownButton(bool countdown) {
  engine::GameObject* object = engine::GameObject::Create("RewardedButton");
  // Kept inactive while the components and settings go in, so that enabling sees the finished
  // setup. The caller activates the object when it wants the countdown to begin.
  object->SetActive(false);
  object->AddComponent<engine::ui::Button>();
  auto* element = object->AddComponent<Game::Scripts::Views::Elements::ButtonElement>();
  auto* button = object->AddComponent<Game::Scripts::Views::Elements::RewardedButtonWithFillElement>();
  button->Button = element;
  button->CountdownEnabledSetting = countdown;
  button->DefaultValue = 10.0f;
  return button;
}

// Runs through the event sources and several handlers with sounds and music both off. The handlers
// called directly must stay silent too, so a missing subscription alone would not be enough to
// pass.
TEST_F(AudioEventControllerTest, WithBothFlagsOffNothingIsSubscribedAndNothingPlays) {
  Start(false, false);
  run.sim.engine.DispatchPause(true);
  run.sim.engine.DispatchPause(false);
  run.sim.engine.DispatchFocus(false);
  QelAd::RaiseAdStarted(AdFormat::Interstitial, "unit");
  // With the flags on, this setting would mute everything, so NoneMuted at the end shows that the
  // change was not followed.
  PlayerData::SetSound(false);
  Game::Scripts::Behaviours::TabClickPublisherBehaviour tab;
  tab.OnPointerClick(engine::ui::PointerEventData{});
  controller->OnButtonClicked();
  controller->OnPanelOpened("MainMenuPanel");
  controller->OnCurrencyChangeStarted(1.0f);
  Sources sources;
  Game::Scripts::Controllers::PremiumShopController::GrantPack(sources.pack);
  sources.tile->OnClicked();
  sources.tile->OnBuyClicked();
  sources.tile->OnEquipClicked();
  sources.tile->CannotBuyItem();
  sources.card->OnPreviewButtonClicked();
  sources.card->OnUseButtonClicked();
  sources.ClaimQuest(*quests);
  run.Hub().FireAdRecoveryEvent();
  MakeCountdownButton(true)->GetGameObject().SetActive(true);
  // Time passes so that delayed or repeated sounds, such as coin ticks or the countdown, would
  // have shown up in the journal.
  run.sim.StepSeconds(1.5);
  // Disposing a controller that subscribed to nothing must also leave the audio untouched.
  controller->Dispose();

  EXPECT_TRUE(recorder->Journal().empty());
  EXPECT_TRUE(controller->SoundResults.empty());
  EXPECT_EQ(controller->MuteSource, MuteSource::Self);
  EXPECT_TRUE(NoneMuted());
}

// Calls the handlers one by one from a table and compares the exact journal entries, including
// their order.
TEST_F(AudioEventControllerTest, EachEventPlaysOrStopsItsGroups) {
  Start(true, true);
  struct Case {
    const char* name;
    // Brings a sound into play beforehand, so that a row about stopping has something to stop.
    std::function<void()> before;
    std::function<void()> event;
    Entries expected;
  };
  // Builds a step that starts the named group. It keeps just the pointer, which is fine for the
  // string literals passed here.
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
         // The end of a celebration stops a playlist and a looping sound, so both have to be
         // running first.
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
    // Run outside During, so the entry for starting the sound is not part of the row's result.
    row.before();
    EXPECT_EQ(During(row.event), row.expected) << row.name;
    // Silences whatever the row left running. After "other panel closed", for example, Countdown_2
    // is still playing and could add a stop entry to a later row.
    audio->StopBus("UI");
    for (const char* group : kGroups) audio->StopSound(group);
  }
  // Asserted before the lookup, because at() throws when the key is absent.
  ASSERT_TRUE(controller->SoundResults.contains("CommonButton"));
  EXPECT_EQ(controller->SoundResults.at("CommonButton").Group, "CommonButton");
}

TEST_F(AudioEventControllerTest, ClicksAndTabsArriveThroughTheirPublishers) {
  Start(true, false);
  // This tab belongs to no game object and the controller is never told about it, so the click can
  // only arrive through a channel the tabs have in common.
  Game::Scripts::Behaviours::TabClickPublisherBehaviour tab;
  EXPECT_EQ(During([&] { tab.OnPointerClick(engine::ui::PointerEventData{}); }), Entries{"play TabChange"});
}

// Follows the playlists through a chain of panels. Each step starts from the state the previous
// one left behind, so the order of the calls matters.
TEST_F(AudioEventControllerTest, PanelsStartStopAndLevelTheirMusic) {
  Start(true, true);
  EXPECT_FLOAT_EQ(audio->GetPlaylistVolume("MainMenu"), 0.6f) << "volumes come from the configuration";
  EXPECT_FLOAT_EQ(audio->GetPlaylistVolume("InGame"), 0.35f);
  EXPECT_FLOAT_EQ(audio->GetPlaylistVolume("StadiumAmbiance"), 0.5f);

  // Two playlists start at once, while the countdown sound is absent here and arrives only within
  // the next 0.35 s.
  EXPECT_EQ(During([this] { controller->OnPanelOpened("InGamePanel"); }),
            (Entries{"play InGame loop", "play StadiumAmbiance loop"}));
  EXPECT_EQ(During([this] { run.sim.StepSeconds(0.35); }), Entries{"play CountdownScreen"});

  // Coming from the match, both match playlists stop before the menu music starts. The journal
  // gives volumes in percent, so the configured 0.6 appears as 60.
  EXPECT_EQ(During([this] { controller->OnPanelOpened("MainMenuPanel"); }),
            (Entries{"stop StadiumAmbiance", "stop InGame", "play MainMenu loop", "volume MainMenu 60"}));
  EXPECT_EQ(audio->GetPlaylistState("MainMenu"), PlaylistState::Playing);
  EXPECT_EQ(During([this] { controller->OnPanelOpened("MainMenuPanel"); }), Entries{"volume MainMenu 60"})
      << "a playing main-menu clip is not restarted";

  // This panel keeps the menu clip running and only lowers it, from 60 to 35.
  EXPECT_EQ(During([this] { controller->OnPanelOpened("CustomizationPanel"); }), Entries{"volume MainMenu 35"});
  // The menu music is paused rather than stopped when a match opens, which the state check below
  // tells apart.
  EXPECT_EQ(During([this] { controller->OnPanelOpened("InGamePanel"); }),
            (Entries{"pause MainMenu", "play InGame loop", "play StadiumAmbiance loop"}));
  EXPECT_EQ(audio->GetPlaylistState("MainMenu"), PlaylistState::Paused);
  // A panel with no music rule leaves the running playlists as they are, so nothing is journalled.
  EXPECT_EQ(During([this] { controller->OnPanelOpened("LeaguePanel"); }), Entries{});
}

// Start(true, false) leaves sounds on, and the ambience follows that flag rather than the music
// one.
TEST_F(AudioEventControllerTest, WithMusicOffOnlyTheStadiumAmbiancePlays) {
  Start(true, false);
  EXPECT_EQ(During([this] { controller->OnPanelOpened("InGamePanel"); }), Entries{"play StadiumAmbiance loop"});
  // There is no stop entry for InGame because it never started, and the menu playlist stays
  // stopped.
  EXPECT_EQ(During([this] { controller->OnPanelOpened("MainMenuPanel"); }),
            Entries{"stop StadiumAmbiance"});
  EXPECT_EQ(audio->GetPlaylistState("MainMenu"), PlaylistState::Stopped);
}

// Fifteen ticks over 1.5 s come to about one every 0.1 s.
TEST_F(AudioEventControllerTest, ACoinCountTicksFifteenTimesOverItsLengthAndYieldsToTheLevelSound) {
  Start(true, false);
  controller->OnCurrencyChangeStarted(1.5f);
  run.sim.StepFrames(1);
  EXPECT_EQ(recorder->Entries("play CoinIncrease").size(), 1u) << "the first tick is at once";
  run.sim.StepSeconds(1.0);
  size_t afterOneSecond = recorder->Entries("play CoinIncrease").size();
  // After one second some ticks but not all have sounded. The loose bounds keep the check
  // independent of the exact frame a tick falls on.
  EXPECT_GT(afterOneSecond, 1u);
  EXPECT_LT(afterOneSecond, 15u);
  // More than 1.6 s have now passed, beyond the count's length, so an exact 15 also shows that no
  // extra ticks follow.
  run.sim.StepSeconds(0.6);
  EXPECT_EQ(recorder->Entries("play CoinIncrease").size(), 15u);

  recorder->Clear();
  controller->OnCurrencyChangeStarted(1.5f);
  // One frame lets the immediate tick sound before the level sound begins; only the later ticks
  // are expected to be dropped.
  run.sim.StepFrames(1);
  size_t beforeLevelSound = recorder->Entries("play CoinIncrease").size();
  audio->PlaySound("LevelCompleted");
  // Longer than the whole 1.5 s count, so ticks that were merely postponed would be noticed as
  // well.
  run.sim.StepSeconds(1.6);
  EXPECT_EQ(recorder->Entries("play CoinIncrease").size(), beforeLevelSound)
      << "ticks while the level sound plays are skipped";
}

// The mute lasts as long as the argument says: with 1.0 the group is still muted at 0.9 s and free
// again at 1.1 s.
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
  // A playing clip is needed so that the recorder has a volume to report for MainMenu.
  audio->TriggerPlaylistClip("MainMenu", "MainMenu");
  run.sim.engine.DispatchPause(true);
  EXPECT_TRUE(AllMuted());
  EXPECT_FLOAT_EQ(recorder->VolumeOf("MainMenu"), 0.0f);
  run.sim.engine.DispatchPause(false);
  EXPECT_TRUE(NoneMuted());
  // Unmuting returns to the configured 0.6, not to full volume.
  EXPECT_FLOAT_EQ(recorder->VolumeOf("MainMenu"), 0.6f);
  run.sim.engine.DispatchFocus(false);
  EXPECT_TRUE(AllMuted());
  run.sim.engine.DispatchFocus(true);
  EXPECT_TRUE(NoneMuted());

  controller->Dispose();
  // A pause muted everything earlier in this test, so staying unmuted now shows that Dispose ended
  // the subscription.
  run.sim.engine.DispatchPause(true);
  EXPECT_TRUE(NoneMuted()) << "disposed, it follows nothing";
}

TEST_F(AudioEventControllerTest, AFullScreenAdHoldsTheMuteUntilItEnds) {
  Start(true, true);
  // A banner does not cover the game, so it neither mutes nor changes the mute's source.
  QelAd::RaiseAdStarted(AdFormat::Banner, "banner");
  EXPECT_EQ(controller->MuteSource, MuteSource::Self);
  EXPECT_TRUE(NoneMuted());

  QelAd::RaiseAdStarted(AdFormat::Interstitial, "unit");
  EXPECT_EQ(controller->MuteSource, MuteSource::Ad);
  EXPECT_TRUE(AllMuted());
  // A full pause and resume falls inside the ad. The resume would normally unmute, but it must not
  // while the source is Ad.
  run.sim.engine.DispatchPause(true);
  run.sim.engine.DispatchPause(false);
  EXPECT_TRUE(AllMuted()) << "resuming during the ad does not unmute";

  // The ad's end hands the source back to Self and then nothing else holds the mute.
  QelAd::RaiseAdFinished(AdFormat::Interstitial, "unit", AdUserResult::Watched);
  EXPECT_EQ(controller->MuteSource, MuteSource::Self);
  EXPECT_TRUE(NoneMuted());
}

TEST_F(AudioEventControllerTest, ThePlayersSoundSettingHoldsFromTheStartAndAgainstResumeFocusAndAds) {
  // Set before the controller exists, so no change event can reach it; it has to read the stored
  // value when it starts.
  PlayerData::SetSound(false);
  Start(true, true);
  EXPECT_TRUE(AllMuted()) << "the saved setting applies at start";

  // The pairs of calls that follow each end in an event that would unmute if the player had sound
  // on.
  run.sim.engine.DispatchPause(true);
  run.sim.engine.DispatchPause(false);
  EXPECT_TRUE(AllMuted()) << "resuming";
  run.sim.engine.DispatchFocus(false);
  run.sim.engine.DispatchFocus(true);
  EXPECT_TRUE(AllMuted()) << "regaining focus";
  QelAd::RaiseAdStarted(AdFormat::RewardedVideo, "unit");
  QelAd::RaiseAdFinished(AdFormat::RewardedVideo, "unit", AdUserResult::Watched);
  EXPECT_TRUE(AllMuted()) << "an ad's end";
  // The source is back at Self although everything is still muted, so the source alone does not
  // tell whether sound is audible.
  EXPECT_EQ(controller->MuteSource, MuteSource::Self);

  // Only the setting itself lifts the mute, and it works in both directions while the game runs.
  PlayerData::SetSound(true);
  EXPECT_TRUE(NoneMuted());
  PlayerData::SetSound(false);
  EXPECT_TRUE(AllMuted());
}

TEST_F(AudioEventControllerTest, PanelsArriveThroughTheManagerAndTheSettingReplaysTheActivePanelsMusic) {
  engine::tween::TweenManager tweens{run.sim.engine};
  WaitForTheGame();
  nav_test::ScreenSet set;
  set.panels = {"MainMenuPanel", "GameOverPanel"};
  nav_test::Screens screens = nav_test::BuildScreens(set);
  run.sim.StepFrames(1);
  // Here the screens are built before Start, so the panel manager already exists when the
  // controller is created.
  Start(true, true);
  using Qelvane::Plugins::QelNavigation::Models::NavigationType;
  using Qelvane::Plugins::QelNavigation::Models::PanelTransitionType;

  // Goes through the panel manager instead of calling OnPanelOpened, and expects the entries a
  // direct call gives.
  EXPECT_EQ(During([&] {
              screens.panels->ChangePanel("MainMenuPanel", NavigationType::Queue, PanelTransitionType::None);
            }),
            (Entries{"play MainMenu loop", "volume MainMenu 60"}));
  // A change of the setting does two things in order: the mute brings the volume to 0, then the
  // active panel's music is triggered anew, which stops and restarts the clip.
  EXPECT_EQ(During([] { PlayerData::SetSound(false); }),
            (Entries{"volume MainMenu 0", "stop MainMenu", "play MainMenu loop"}))
      << "muted, and the main-menu clip triggered again";
  EXPECT_TRUE(AllMuted());

  screens.panels->ChangePanel("GameOverPanel", NavigationType::Queue, PanelTransitionType::None);
  // Gives the panel change time to finish, since the setting acts on whichever panel is active at
  // that moment.
  run.sim.StepSeconds(0.2);
  ASSERT_TRUE(screens.panels->CompareActiveContentType("GameOverPanel"));
  EXPECT_EQ(During([] { PlayerData::SetSound(true); }), Entries{"volume MainMenu 60"})
      << "unmuted; a panel without music starts none";
}

// Raises shop and quest events at their sources. The rows share one set of sources and build on
// each other: the use button must be silent before the pack is granted and play ItemEquip after
// it.
TEST_F(AudioEventControllerTest, ShopTilesPacksAndQuestsPlayTheirGroupsThroughTheirEvents) {
  Start(true, false);
  Sources sources;
  using Game::Scripts::Controllers::PremiumShopController;
  struct Case {
    const char* name;
    std::function<void()> event;
    Entries expected;
  };
  const std::vector<Case> cases{
      {"tile tapped", [&] { sources.tile->OnClicked(); }, {"play ItemSelect"}},
      {"tile bought", [&] { sources.tile->OnBuyClicked(); }, {"play BuyItem"}},
      {"tile equipped", [&] { sources.tile->OnEquipClicked(); }, {"play ItemEquip"}},
      {"tile purchase refused", [&] { sources.tile->CannotBuyItem(); }, {"play CommonButton"}},
      {"pack previewed", [&] { sources.card->OnPreviewButtonClicked(); }, {"play ItemSelect"}},
      {"pack not owned", [&] { sources.card->OnUseButtonClicked(); }, {}},
      {"pack granted", [&] { PremiumShopController::GrantPack(sources.pack); }, {"play BuyItem"}},
      {"pack equipped", [&] { sources.card->OnUseButtonClicked(); }, {"play ItemEquip"}},
      {"quest claimed", [&] { sources.ClaimQuest(*quests); }, {"play Mission"}},
      {"countdown ran out",
       [&] {
         audio->PlaySound("Countdown_2");
         // Drops the entry of the sound started just above, so that the row sees only the stop.
         recorder->Clear();
         controller->OnRewardedCountDownFinished();
       },
       {"stop Countdown_2"}},
  };
  for (const Case& row : cases) {
    EXPECT_EQ(During(row.event), row.expected) << row.name;
    for (const char* group : kGroups) audio->StopSound(group);
  }
  // The entry comes from the refused purchase, the one row here that plays CommonButton.
  EXPECT_EQ(controller->SoundResults.at("CommonButton").Group, "CommonButton");
}

// Enables fresh buttons with the countdown on, with it off, and with it on after five
// interstitials; only the first may tick.
TEST_F(AudioEventControllerTest, ACountdownButtonTicksWhileUsableUnlessTheRateUsPromptStandsIn) {
  Start(true, false);
  struct Case {
    const char* name;
    bool countdown;
    int interstitials;
    Entries expected;
  };
  // Enabled offline: usable for a moment, then held by the missing video.
  for (const Case& c : {Case{"countdown", true, 0, {"play Countdown_2", "stop Countdown_2"}},
                        Case{"no countdown", false, 0, {}}, Case{"rate-us count reached", true, 5, {}}}) {
    // Set before the button is made, so the count is in place when the button is enabled.
    PlayerData::Instance().SetTotalInterstitialCount(c.interstitials);
    auto* button = MakeCountdownButton(c.countdown);
    // No frame is stepped inside the action, so the start and the stop of the tick both happen
    // during activation.
    EXPECT_EQ(During([&] { button->GetGameObject().SetActive(true); }), c.expected) << c.name;
    engine::Object::Destroy(&button->GetGameObject());
    // Destruction is completed by stepping a frame, so the old button is gone before the next case
    // begins.
    run.sim.StepFrames(1);
  }
}

// No finish event is raised for this ad. The hub's recovery event has to take its place, or the
// mute would stay.
TEST_F(AudioEventControllerTest, TheGamesRecoveryFromAMissedAdReleasesTheAdsMute) {
  Start(true, true);
  QelAd::RaiseAdStarted(AdFormat::Interstitial, "unit");
  ASSERT_TRUE(AllMuted());
  run.Hub().FireAdRecoveryEvent();
  EXPECT_EQ(controller->MuteSource, MuteSource::Self);
  EXPECT_TRUE(NoneMuted());
  // Shows that the recovery released the ad's hold without switching off the normal reaction to a
  // pause.
  run.sim.engine.DispatchPause(true);
  EXPECT_TRUE(AllMuted()) << "pause holds the mute again";
}

TEST_F(AudioEventControllerTest, TheResultScreenCheersAWinAndALostMatchsQuitStopsTheInterfaceSounds) {
  engine::tween::TweenManager tweens{run.sim.engine};
  WaitForTheGame();
  nav_test::ScreenSet set;
  set.panels = {"MainMenuPanel"};
  nav_test::Screens screens = nav_test::BuildScreens(set);
  // The result screen is added separately with its real panel type, because its own reaction to
  // the match result and to quitting is what counts here.
  auto* result = nav_test::AddScreen<Game::Scripts::Views::Panels::GameOverPanel>(
      "GameOverPanel", &screens.panels->GetGameObject(), *screens.panels, screens);
  run.sim.StepFrames(1);
  // Music is off, so opening the main menu between the two results adds no playlist entries.
  Start(true, false);
  using Game::Scripts::Models::GameOverPanelParams;
  using Game::Scripts::Models::MatchResultType;
  // Only the match outcome varies between the parameter sets, so a difference in sound can come
  // from nothing else.
  auto resultOf = [](MatchResultType outcome) {
    Game::Scripts::Models::MatchStatistics statistics;
    statistics.MatchResult = outcome;
    return std::make_shared<GameOverPanelParams>(statistics, 0, 1, 2, 116.0f, 0);
  };

  EXPECT_EQ(During([&] { screens.panels->ChangePanel(resultOf(MatchResultType::Win)); }),
            (Entries{"play Victory", "play LevelProgress"}));
  // Leaves the result screen so that the second result opens it again, with time for the change to
  // finish.
  screens.panels->ChangePanel("MainMenuPanel", Qelvane::Plugins::QelNavigation::Models::NavigationType::Queue,
                              Qelvane::Plugins::QelNavigation::Models::PanelTransitionType::None);
  run.sim.StepSeconds(0.2);
  // Opening on a lost match plays neither the cheer nor the level progress.
  EXPECT_EQ(During([&] { screens.panels->ChangePanel(resultOf(MatchResultType::Lose)); }), Entries{});
  run.sim.StepSeconds(0.2);
  ASSERT_TRUE(screens.panels->CompareActiveContentType("GameOverPanel"));
  ASSERT_TRUE(nav_test::Shown(result));

  // Puts a sound on the UI bus so that quitting has something to stop.
  audio->PlaySound("CommonButton");
  EXPECT_EQ(During([this] { run.sim.engine.DispatchQuit(); }), Entries{"stop CommonButton"});
}

TEST_F(AudioEventControllerTest, APaidUpgradeRingsTheTillOnlyWhenItCostSomething) {
  using Game::Scripts::Controllers::UpgradeController;
  using Game::Scripts::Models::UpgradeData;
  // The level and the upgrade flag are both in place before Start, and Enabled is asserted before
  // any offer is read.
  PlayerData::SetLevel(5);
  Game::Scripts::Models::GameConfig::Instance().UpgradesEnabled = true;
  Start(true, false);
  ASSERT_TRUE(UpgradeController::Enabled());
  PlayerData::SetCurrencyAmount(3000.0f);
  const UpgradeData offer = UpgradeController::Enumerate(UpgradeController::GetPlayerUpgrades())[1];
  // A free offer would make the next expectation meaningless, so the price is checked first.
  ASSERT_GT(offer.Price(), 0.0f);
  EXPECT_EQ(During([&] { offer.Buy(); }), Entries{"play BuyItem"});
  EXPECT_EQ(PlayerData::CurrencyAmount(), 3000.0f - offer.Price());

  // The level bought costs 0 while the following one costs 10. Silence therefore shows that the
  // price of the first argument decides, not that of the second.
  EXPECT_EQ(During([this] {
              controller->OnUpgraded(UpgradeData("Speed", 0, 10, 0.0f, {}), UpgradeData("Speed", 1, 10, 10.0f, {}));
            }),
            Entries{})
      << "a free level makes no sound";
}

}  // namespace
