/*
 * Drives an AudioManager over the silent backend with one clip, one group and one playlist, and
 * checks that play requests are counted while no voice starts and nothing is logged.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioManager.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::audio::SilentAudioBackend;

TEST(SilentAudioBackendTest, CountsThePlaysAskedForAndPlaysNothing) {
  testing_support::LogRecorder logs;
  testing_support::SimulatedEngine sim;
  auto owned = std::make_unique<SilentAudioBackend>();
  // Taken before ownership moves into the manager, because the count can be read only through this
  // reference afterwards.
  SilentAudioBackend& backend = *owned;
  engine::audio::AudioManager audio(sim.engine, std::move(owned));
  audio.LoadClip("beep", std::vector<int16_t>(100, 1000), 22050);
  audio.AddGroup({"Click", {"beep"}, 1.0f, "UI"});
  audio.AddPlaylist({"Menu", {"menu.ogg"}, 1.0f, 1.0f});

  const auto first = audio.PlaySound("Click");
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->Voice, -1);
  audio.PlaySound("Click");
  audio.TriggerPlaylistClip("Menu", "menu.ogg");
  audio.StopSound("Click");
  sim.StepFrames(3);

  EXPECT_FALSE(audio.KeepsClips());
  // Two PlaySound calls and one TriggerPlaylistClip make 3; StopSound and the stepped frames add
  // nothing.
  EXPECT_EQ(backend.Plays(), 3);
  EXPECT_FALSE(backend.IsPlaying(0));
  EXPECT_TRUE(logs.Messages(engine::LogType::Warning).empty());
  EXPECT_TRUE(logs.Messages(engine::LogType::Error).empty());
}

}  // namespace
