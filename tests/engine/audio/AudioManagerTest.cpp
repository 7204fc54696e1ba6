#include "engine/audio/AudioManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/LogRecorder.h"
#include "tests/support/RecordingAudioBackend.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::audio::AudioManager;
using engine::audio::PlaylistState;
using testing_support::RecordingAudioBackend;

class AudioManagerTest : public testing::Test {
 protected:
  AudioManagerTest() {
    auto backend = std::make_unique<RecordingAudioBackend>();
    recorder = backend.get();
    audio = std::make_unique<AudioManager>(sim.engine, std::move(backend));
    audio->AddGroup({"Click", {"click"}, 0.5f, "UI"});
    audio->AddGroup({"Whistle", {"whistle"}, 1.0f, "UI"});
    audio->AddGroup({"Goal", {"goal"}, 1.0f, ""});
    audio->AddPlaylist({"Menu", {"menuA", "menuB"}, 1.0f, 0.8f});
  }

  testing_support::LogRecorder logs;
  testing_support::SimulatedEngine sim;
  RecordingAudioBackend* recorder = nullptr;
  std::unique_ptr<AudioManager> audio;
};

TEST_F(AudioManagerTest, GroupsPlayStopAndMuteTheirOwnVoices) {
  EXPECT_EQ(AudioManager::Current(), audio.get());
  auto result = audio->PlaySound("Click");
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->Clip, "click");
  EXPECT_FLOAT_EQ(recorder->VolumeOf("click"), 0.5f);
  EXPECT_TRUE(audio->IsPlaying("Click"));

  audio->SetGroupMuted("Click", true);
  EXPECT_FLOAT_EQ(recorder->VolumeOf("click"), 0.0f);
  audio->PlaySound("Click");
  EXPECT_EQ(recorder->PlayingCount("click"), 2);
  EXPECT_FLOAT_EQ(recorder->VolumeOf("click"), 0.0f) << "a muted group's later plays are silent too";
  audio->SetGroupMuted("Click", false);
  EXPECT_FLOAT_EQ(recorder->VolumeOf("click"), 0.5f);

  audio->StopSound("Click");
  EXPECT_FALSE(audio->IsPlaying("Click"));
  EXPECT_EQ(recorder->Entries("stop click").size(), 2u);
}

TEST_F(AudioManagerTest, AFinishedVoiceNoLongerCountsAsPlaying) {
  auto result = audio->PlaySound("Goal");
  recorder->Finish(result->Voice);
  sim.StepFrames(1);
  EXPECT_FALSE(audio->IsPlaying("Goal"));
}

TEST_F(AudioManagerTest, StoppingABusStopsOnlyItsGroups) {
  audio->PlaySound("Click");
  audio->PlaySound("Whistle");
  audio->PlaySound("Goal");
  audio->StopBus("UI");
  EXPECT_FALSE(audio->IsPlaying("Click"));
  EXPECT_FALSE(audio->IsPlaying("Whistle"));
  EXPECT_TRUE(audio->IsPlaying("Goal"));
}

TEST_F(AudioManagerTest, PlaylistGoesThroughItsStates) {
  EXPECT_EQ(audio->GetPlaylistState("Menu"), PlaylistState::Stopped);
  EXPECT_EQ(audio->GetPlaylistState("Nowhere"), PlaylistState::NotInScene);

  audio->TriggerPlaylistClip("Menu", "menuA");
  EXPECT_EQ(audio->GetPlaylistState("Menu"), PlaylistState::Playing);
  EXPECT_EQ(recorder->Entries("play menuA"), std::vector<std::string>{"play menuA loop"});
  EXPECT_FLOAT_EQ(recorder->VolumeOf("menuA"), 0.8f);

  audio->TriggerPlaylistClip("Menu", "menuB");
  EXPECT_EQ(audio->GetPlaylistState("Menu"), PlaylistState::Crossfading);
  sim.StepSeconds(0.5);
  EXPECT_NEAR(recorder->VolumeOf("menuA"), 0.4f, 0.05f);
  EXPECT_NEAR(recorder->VolumeOf("menuB"), 0.4f, 0.05f);
  sim.StepSeconds(0.6);
  EXPECT_EQ(audio->GetPlaylistState("Menu"), PlaylistState::Playing);
  EXPECT_EQ(recorder->PlayingCount("menuA"), 0);
  EXPECT_FLOAT_EQ(recorder->VolumeOf("menuB"), 0.8f);
  EXPECT_EQ(audio->CurrentPlaylistClip("Menu"), "menuB");

  audio->PauseAllPlaylists();
  EXPECT_EQ(audio->GetPlaylistState("Menu"), PlaylistState::Paused);
  EXPECT_EQ(recorder->Entries("pause").size(), 1u);

  audio->StopPlaylist("Menu");
  EXPECT_EQ(audio->GetPlaylistState("Menu"), PlaylistState::Stopped);
  EXPECT_EQ(recorder->PlayingCount("menuB"), 0);
}

TEST_F(AudioManagerTest, PausingMidCrossfadeDropsTheFadingClip) {
  audio->TriggerPlaylistClip("Menu", "menuA");
  audio->TriggerPlaylistClip("Menu", "menuB");
  audio->PauseAllPlaylists();
  EXPECT_EQ(recorder->PlayingCount("menuA"), 0);
  EXPECT_FLOAT_EQ(recorder->VolumeOf("menuB"), 0.8f);
  audio->TriggerPlaylistClip("Menu", "menuA");
  EXPECT_EQ(audio->GetPlaylistState("Menu"), PlaylistState::Playing) << "a held playlist switches without a fade";
}

TEST_F(AudioManagerTest, MutedPlaylistsKeepTheirVolumeForLater) {
  audio->TriggerPlaylistClip("Menu", "menuA");
  audio->SetAllPlaylistsMuted(true);
  EXPECT_FLOAT_EQ(recorder->VolumeOf("menuA"), 0.0f);
  audio->SetPlaylistVolume("Menu", 0.3f);
  EXPECT_FLOAT_EQ(recorder->VolumeOf("menuA"), 0.0f);
  audio->SetAllPlaylistsMuted(false);
  EXPECT_FLOAT_EQ(recorder->VolumeOf("menuA"), 0.3f);
}

TEST_F(AudioManagerTest, UnknownNamesAreLoggedAndChangeNothing) {
  EXPECT_FALSE(audio->PlaySound("Nothing").has_value());
  audio->TriggerPlaylistClip("Menu", "noSuchClip");
  audio->TriggerPlaylistClip("Nowhere", "menuA");
  audio->SetPlaylistVolume("Nowhere", 1.0f);
  EXPECT_TRUE(logs.Contains(engine::LogType::Error, "no sound group named \"Nothing\""));
  EXPECT_TRUE(logs.Contains(engine::LogType::Error, "has no clip \"noSuchClip\""));
  EXPECT_TRUE(logs.Contains(engine::LogType::Error, "no playlist named \"Nowhere\""));
  EXPECT_TRUE(recorder->Journal().empty());
  EXPECT_EQ(audio->GetPlaylistState("Menu"), PlaylistState::Stopped);
}

TEST(AudioManagerLifetimeTest, CurrentIsClearedWhenTheManagerGoes) {
  testing_support::SimulatedEngine sim;
  {
    AudioManager audio(sim.engine, std::make_unique<RecordingAudioBackend>());
    EXPECT_EQ(AudioManager::Current(), &audio);
  }
  EXPECT_EQ(AudioManager::Current(), nullptr);
  sim.StepFrames(1);
}

}  // namespace
