/*
 * Checks AudioManager against a backend that records the calls it gets. The fixture hands that
 * backend over to the manager and keeps a raw pointer to it, so a test acts on groups and
 * playlists by name and then asks the recorder about volumes, voices, placements or the journal.
 * Fades, moving sounds and finished voices are looked at after simulated frames have passed,
 * because the manager works on them over time. Placements hold an angle in whole degrees and a
 * distance as a fraction of the hearing range.
 */
#include "engine/audio/AudioManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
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
    // Taken before the move gives the backend to the manager; the pointer is good for as long as
    // audio lives.
    recorder = backend.get();
    audio = std::make_unique<AudioManager>(sim.engine, std::move(backend));
    // Name, clips, volume and bus. Goal has an empty bus name, so stopping the bus UI leaves it
    // playing.
    audio->AddGroup({"Click", {"click"}, 0.5f, "UI"});
    audio->AddGroup({"Whistle", {"whistle"}, 1.0f, "UI"});
    audio->AddGroup({"Goal", {"goal"}, 1.0f, ""});
    // 1.0 is the crossfade in seconds and 0.8 the playlist's volume.
    audio->AddPlaylist({"Menu", {"menuA", "menuB"}, 1.0f, 0.8f});
  }

  testing_support::LogRecorder logs;
  testing_support::SimulatedEngine sim;
  RecordingAudioBackend* recorder = nullptr;
  // Comes after sim, so it is destroyed first, while the engine it was built on still exists.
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
  // Half of the 1 s fade: the old clip has come down and the new one up to 0.5 x 0.8 = 0.4. The
  // tolerance leaves room for a frame more or less.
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
  // Holding a playlist in mid-fade ends the fade: the old clip is stopped and the new one goes
  // straight to full volume.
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
  // Kept while muted without being heard, then used in place of the earlier 0.8 once the mute is
  // lifted.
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

/// A listener camera at the origin looking along +z, and a source to place around it.
class PositionedSoundTest : public AudioManagerTest {
 protected:
  // Nothing passes this camera to the manager, which finds it by itself, even in the middle of a
  // sound.
  engine::Camera& MakeListener() {
    engine::GameObject* object = engine::GameObject::Create("Main Camera");
    object->SetTag("MainCamera");
    return *object->AddComponent<engine::Camera>();
  }
  engine::Transform& MakeSource(const engine::Vector3& position) {
    engine::Transform& transform = engine::GameObject::Create("Ball")->GetTransform();
    transform.SetPosition(position);
    return transform;
  }
  using Placement = RecordingAudioBackend::Placement;
  // Angles run clockwise from the listener's forward: 90 is right, 180 behind, 270 left. A missing
  // placement ends only this helper, and the test that called it goes on.
  static void ExpectPlacement(const std::optional<Placement>& placement, int angle, float distance) {
    ASSERT_TRUE(placement.has_value());
    EXPECT_EQ(placement->Angle, angle);
    EXPECT_NEAR(placement->Distance, distance, 0.01f);
  }
};

TEST_F(PositionedSoundTest, ASoundIsPlacedFromTheListenerAndFollowsItsSourceAndTheListener) {
  engine::Camera& listener = MakeListener();
  engine::Transform& ball = MakeSource({12.0f, 0.0f, 0.0f});
  ASSERT_TRUE(audio->PlaySoundAt("Goal", ball).has_value());
  ExpectPlacement(recorder->PlacementOf("goal"), 90, 12.0f / AudioManager::kHearingRange);

  struct Step {
    const char* name;
    engine::Vector3 ballAt;
    engine::Vector3 listenerYawDegrees;
    int angle;
    float distance;
  };
  // The hearing range works out as 60 units: 30 away gives 0.5 and 6 gives 0.1, while 500 is held
  // at 1. After a yaw of -90 forward is -x, so the ball on the left is straight ahead. At the
  // listener there is no direction and the angle is 0.
  const Step steps[] = {
      {"behind", {0.0f, 0.0f, -30.0f}, {0, 0, 0}, 180, 0.5f},
      {"to the left", {-6.0f, 0.0f, 0.0f}, {0, 0, 0}, 270, 0.1f},
      {"ahead once the listener turns left", {-6.0f, 0.0f, 0.0f}, {0, -90, 0}, 0, 0.1f},
      {"out of hearing", {0.0f, 0.0f, -500.0f}, {0, 0, 0}, 180, 1.0f},
      {"at the listener", {0.0f, 0.0f, 0.0f}, {0, 0, 0}, 0, 0.0f},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    ball.SetPosition(step.ballAt);
    listener.GetTransform().SetEulerAngles(step.listenerYawDegrees);
    sim.StepFrames(1);
    ExpectPlacement(recorder->PlacementOf("goal"), step.angle, step.distance);
  }

  recorder->Clear();
  sim.StepFrames(3);
  EXPECT_TRUE(recorder->Entries("position").empty()) << "an unchanged placement is not handed over again";

  audio->PlaySound("Click");
  sim.StepFrames(1);
  EXPECT_FALSE(recorder->PlacementOf("click").has_value()) << "a plain play stays unplaced";
}

TEST_F(PositionedSoundTest, ASoundOutlivingItsSourceStaysWhereItWasAndAFinishedOneIsLeftAlone) {
  MakeListener();
  engine::Transform& ball = MakeSource({0.0f, 0.0f, 6.0f});
  auto first = audio->PlaySoundAt("Goal", ball);
  // The voice goes on after its source is gone, so the last placement, 6 / 60 = 0.1 straight
  // ahead, must be held without reading the transform again.
  engine::Object::Destroy(&ball.GetGameObject());
  sim.StepFrames(2);
  ExpectPlacement(recorder->PlacementOf("goal"), 0, 0.1f);
  EXPECT_TRUE(audio->IsPlaying("Goal"));

  engine::Transform& other = MakeSource({6.0f, 0.0f, 0.0f});
  auto second = audio->PlaySoundAt("Goal", other);
  recorder->Finish(second->Voice);
  recorder->Clear();
  // Moved to the other side so that a voice still being tracked would be placed again; since it
  // has finished, no entry may appear.
  other.SetPosition({-6.0f, 0.0f, 0.0f});
  sim.StepFrames(1);
  EXPECT_TRUE(recorder->Entries("position").empty());
  // Goal had two voices, and the group only stops counting as playing when the first one has ended
  // as well.
  recorder->Finish(first->Voice);
  sim.StepFrames(1);
  EXPECT_FALSE(audio->IsPlaying("Goal"));
}

TEST_F(PositionedSoundTest, WithoutAListenerItPlaysAheadUntilACameraShowsUp) {
  engine::Transform& ball = MakeSource({0.0f, 0.0f, -12.0f});
  audio->PlaySoundAt("Goal", ball);
  sim.StepFrames(1);
  EXPECT_FALSE(recorder->PlacementOf("goal").has_value());
  MakeListener();
  // The sound started unplaced and is placed in the first update that finds a listener: 12 / 60 =
  // 0.2, straight behind.
  sim.StepFrames(1);
  ExpectPlacement(recorder->PlacementOf("goal"), 180, 0.2f);
}

TEST_F(AudioManagerTest, TheListenerVolumeReachesTheBackendClamped) {
  EXPECT_FLOAT_EQ(audio->ListenerVolume(), 1.0f);
  audio->SetListenerVolume(0.0f);
  EXPECT_FLOAT_EQ(recorder->MasterVolume(), 0.0f);
  audio->SetListenerVolume(3.0f);
  EXPECT_FLOAT_EQ(audio->ListenerVolume(), 1.0f);
  // The journal writes percent, and 3.0 arrives as 100 because it is clamped to 1 first.
  EXPECT_EQ(recorder->Entries("master"), (std::vector<std::string>{"master 0", "master 100"}));
}

TEST_F(AudioManagerTest, ClipsMadeInCodeReachTheBackendAndPlayByName) {
  // The clip is stored under the name the group Click already lists, so PlaySound finds it; 441
  // samples at 22050 Hz last 0.02 s.
  audio->LoadClip("click", std::vector<int16_t>(441, 100), 22050);
  EXPECT_EQ(recorder->SamplesOf("click").size(), 441u);
  EXPECT_EQ(recorder->SampleRateOf("click"), 22050);
  ASSERT_TRUE(audio->PlaySound("Click").has_value());
  EXPECT_EQ(recorder->Journal(), (std::vector<std::string>{"load click 441", "play click"}));
}

TEST(AudioManagerLifetimeTest, CurrentIsClearedWhenTheManagerGoes) {
  testing_support::SimulatedEngine sim;
  {
    AudioManager audio(sim.engine, std::make_unique<RecordingAudioBackend>());
    EXPECT_EQ(AudioManager::Current(), &audio);
  }
  EXPECT_EQ(AudioManager::Current(), nullptr);
  // A frame after the manager has gone must not call back into it.
  sim.StepFrames(1);
}

}  // namespace
