/*
 * Checks the installed audio content as data and as playable sound. A recording backend keeps the
 * samples, so tests can measure length, sample rate, loudness and looping, while a silent backend
 * shows that playback works without kept clips. In each case the backend is handed to a manager,
 * the content is installed, and groups or playlists are then played by name. Installation has to
 * come before the first play, and the log is checked for errors after the broad sweeps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "content/audio/AudioContent.h"
#include "content/audio/ClipSynth.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Random.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/RecordingAudioBackend.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::audio::AudioManager;
using engine::audio::PlaylistState;
using Game::Zintar::Content::Audio::InstallAudioContent;
using Game::Zintar::Content::Audio::kSampleRate;
using testing_support::RecordingAudioBackend;

/// The game's audio content installed in a manager over a recorder.
class AudioContentTest : public testing::Test {
 protected:
  AudioContentTest() {
    auto backend = std::make_unique<RecordingAudioBackend>();
    recorder = backend.get();
    audio = std::make_unique<AudioManager>(sim.engine, std::move(backend));
    InstallAudioContent(*audio);
  }

  /// Seconds of the clip a play picked.
  double SecondsOf(const std::string& clip) const {
    // The cast makes this a floating-point division, so a clip of half a second gives 0.5 and not
    // 0.
    return static_cast<double>(recorder->SamplesOf(clip).size()) / recorder->SampleRateOf(clip);
  }

  // Declared first so that it already listens while the engine, the manager and the content are
  // set up, and errors from installation count too.
  testing_support::LogRecorder logs;
  testing_support::SimulatedEngine sim;
  RecordingAudioBackend* recorder = nullptr;
  std::unique_ptr<AudioManager> audio;
};

TEST_F(AudioContentTest, EveryGroupTheGamePlaysHasAudibleShortClips) {
  const std::vector<std::string> played{
      "CommonButton",    "ItemSelect",   "ItemEquip",      "BuyItem",       "TabChange",
      "Mission",         "CoinIncrease", "LevelCompleted", "Countdown_1",   "Countdown_2",
      "CountdownScreen", "StartWhistle", "Victory",        "LevelProgress", "Acceleration_2_Loop",
      "Goaall",          "Shoot",        "BallTap",        "Crossbar",      "Lose"};
  // The comparison is exact, order included, so adding, dropping or moving a group means updating
  // this list.
  EXPECT_EQ(Game::Zintar::Content::Audio::SoundGroupNames(), played);
  for (const std::string& group : played) {
    SCOPED_TRACE(group);
    // Every clip of the group, whichever a play picks.
    for (int draw = 0; draw < 8; ++draw) {
      // The result names the clip that was picked, which is how the samples of that draw are found
      // in the recorder.
      auto result = audio->PlaySound(group);
      ASSERT_TRUE(result.has_value());
      const std::vector<int16_t>& samples = recorder->SamplesOf(result->Clip);
      ASSERT_FALSE(samples.empty());
      EXPECT_EQ(recorder->SampleRateOf(result->Clip), kSampleRate);
      EXPECT_LE(SecondsOf(result->Clip), 6.0);
      // The comparator ranks by distance from zero, so -30000 counts as louder than 20000.
      // Widening to int first matters because the magnitude of -32768 does not fit in 16 bits.
      const int loudest = std::abs(*std::max_element(samples.begin(), samples.end(), [](int16_t a, int16_t b) {
        return std::abs(static_cast<int>(a)) < std::abs(static_cast<int>(b));
      }));
      EXPECT_GT(loudest, 20000) << result->Clip;
      // A first sample far from zero would be a sudden jump from silence, heard as a click. The
      // limit of 200 is under one percent of the 16-bit range.
      EXPECT_LE(std::abs(static_cast<int>(samples.front())), 200) << "no click at the start of " << result->Clip;
    }
  }
  EXPECT_TRUE(logs.Messages(engine::LogType::Error).empty());
}

TEST_F(AudioContentTest, EachPlaylistLoopsItsOwnClip) {
  EXPECT_EQ(Game::Zintar::Content::Audio::PlaylistNames(),
            (std::vector<std::string>{"MainMenu", "InGame", "StadiumAmbiance"}));
  for (const std::string& playlist : Game::Zintar::Content::Audio::PlaylistNames()) {
    SCOPED_TRACE(playlist);
    EXPECT_EQ(audio->GetPlaylistState(playlist), PlaylistState::Stopped);
    // The playlist's clip carries the playlist's own name, so the same string serves as both
    // arguments.
    audio->TriggerPlaylistClip(playlist, playlist);
    EXPECT_EQ(audio->GetPlaylistState(playlist), PlaylistState::Playing);
    // The query selects entries by their beginning, and the expected entry ends in "loop", so this
    // proves both a single start and that it was started looping.
    EXPECT_EQ(recorder->Entries("play " + playlist), std::vector<std::string>{"play " + playlist + " loop"});
    EXPECT_GE(SecondsOf(playlist), 4.0) << "a loop long enough not to nag";
  }
  EXPECT_TRUE(logs.Messages(engine::LogType::Error).empty());
}

TEST_F(AudioContentTest, TheInterfaceBusStopsTheInterfaceSoundsAndLeavesTheMatchSounds) {
  for (const char* group : {"CommonButton", "CountdownScreen", "Countdown_2", "Goaall", "StartWhistle", "Shoot"})
    audio->PlaySound(group);
  // Both sets are playing at this point, so the checks below tell stopping one bus apart from
  // stopping everything.
  audio->StopBus("UI");
  for (const char* group : {"CommonButton", "CountdownScreen", "Countdown_2"})
    EXPECT_FALSE(audio->IsPlaying(group)) << group;
  for (const char* group : {"Goaall", "StartWhistle", "Shoot"}) EXPECT_TRUE(audio->IsPlaying(group)) << group;
}

TEST(AudioContentSeedTest, TheClipsAreTheSameWhateverTheGamesSeed) {
  testing_support::SimulatedEngine sim;
  std::vector<std::vector<int16_t>> clips;
  for (uint64_t seed : {1u, 99u}) {
    // The seed is set before installation, so synthesis that drew from the global generator would
    // yield different samples in the two rounds.
    engine::Random::Global().InitState(seed);
    auto backend = std::make_unique<RecordingAudioBackend>();
    RecordingAudioBackend* recorder = backend.get();
    AudioManager audio(sim.engine, std::move(backend));
    InstallAudioContent(audio);
    // Read straight after installation without playing anything, since the recorder already holds
    // the playlist's samples by then.
    clips.push_back(recorder->SamplesOf("StadiumAmbiance"));
    clips.push_back(recorder->SamplesOf(audio.PlaySound("Crossbar")->Clip));
  }
  // Each round adds two clips, so indexes 0 and 1 belong to seed 1 and indexes 2 and 3 to seed 99.
  // Ambience is compared with ambience and crossbar with crossbar.
  EXPECT_EQ(clips[0], clips[2]);
  EXPECT_EQ(clips[1], clips[3]);
}

// Without a device that keeps clips nothing is synthesised, but every group and playlist is there to play, so the
// game behaves as it does with sound.
TEST(AudioContentSilentTest, OnASilentDeviceEveryGroupAndPlaylistStillPlays) {
  testing_support::LogRecorder logs;
  testing_support::SimulatedEngine sim;
  auto backend = std::make_unique<engine::audio::SilentAudioBackend>();
  // A borrowed pointer for reading the play count later. The manager owns the backend after the
  // move.
  engine::audio::SilentAudioBackend* silent = backend.get();
  AudioManager audio(sim.engine, std::move(backend));
  InstallAudioContent(audio);
  for (const std::string& group : Game::Zintar::Content::Audio::SoundGroupNames()) {
    SCOPED_TRACE(group);
    const auto result = audio.PlaySound(group);
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->Clip.empty());
  }
  for (const std::string& playlist : Game::Zintar::Content::Audio::PlaylistNames())
    audio.TriggerPlaylistClip(playlist, playlist);
  // One play for each of the 20 groups and 3 playlists makes 23, so a play that never reached the
  // device would show up here.
  EXPECT_EQ(silent->Plays(),
            static_cast<long>(Game::Zintar::Content::Audio::SoundGroupNames().size() +
                              Game::Zintar::Content::Audio::PlaylistNames().size()));
  EXPECT_TRUE(logs.Messages(engine::LogType::Error).empty());
}

}  // namespace
