/*
 * Checks MixerAudioBackend on SDL's audio drivers: with one that does not exist, where an
 * AudioManager on top must go on silently, and with the dummy driver, where voices start, are
 * held, moved and stopped without sound hardware. Each test sets the driver variable before it
 * builds a backend, since the setting outlives the test and the device is opened by the
 * constructor.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "engine/audio/AudioManager.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SimulatedEngine.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::LogType;
using engine::audio::MixerAudioBackend;

void WriteLittleEndian(std::ofstream& out, uint32_t value, int bytes) {
  // Low byte first: 22086 is 0x5646 and goes out as 46 56 00 00.
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Half a second of 16-bit mono silence.
std::string WriteSilentWav(const std::filesystem::path& folder) {
  const uint32_t rate = 22050;
  // 11025 samples of 2 bytes, half the rate, hence the same number as the rate itself.
  const uint32_t dataBytes = rate;
  std::filesystem::path path = folder / "silence.wav";
  std::ofstream out(path, std::ios::binary);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 44 bytes of headers less 8 give 36, plus the
  // 22050 data bytes.
  WriteLittleEndian(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  WriteLittleEndian(out, 16, 4);
  WriteLittleEndian(out, 1, 2);
  WriteLittleEndian(out, 1, 2);
  WriteLittleEndian(out, rate, 4);
  WriteLittleEndian(out, rate * 2, 4);
  WriteLittleEndian(out, 2, 2);
  WriteLittleEndian(out, 16, 2);
  out.write("data", 4);
  WriteLittleEndian(out, dataBytes, 4);
  for (uint32_t i = 0; i < dataBytes; ++i) out.put(0);
  return path.string();
}

TEST(MixerAudioBackendTest, WithoutADeviceItLogsOnceAndStaysSilent) {
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  testing_support::LogRecorder logs;
  testing_support::SimulatedEngine sim;
  auto backend = std::make_unique<MixerAudioBackend>();
  EXPECT_FALSE(backend->IsOpen());
  engine::audio::AudioManager audio(sim.engine, std::move(backend));
  audio.LoadClip("beep", std::vector<int16_t>(100, 1000), 22050);
  audio.SetListenerVolume(0.0f);
  audio.AddGroup({"Click", {"click.wav"}, 1.0f, "UI"});
  audio.AddPlaylist({"Menu", {"menu.ogg"}, 1.0f, 1.0f});

  auto result = audio.PlaySound("Click");
  ASSERT_TRUE(result.has_value());
  // The play counts as accepted, but with voice -1, which the later stop and mute have to cope
  // with.
  EXPECT_EQ(result->Voice, -1);
  audio.TriggerPlaylistClip("Menu", "menu.ogg");
  audio.StopSound("Click");
  audio.SetAllGroupsMuted(true);
  sim.StepFrames(3);

  EXPECT_EQ(logs.Count(LogType::Warning, "no audio device"), 1);
  EXPECT_TRUE(logs.Messages(LogType::Error).empty());
}

TEST(MixerAudioBackendTest, DummyDevicePlaysAndStopsAClip) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  testing_support::TempFolder folder;
  std::string clip = WriteSilentWav(folder.Path());
  MixerAudioBackend backend;
  ASSERT_TRUE(backend.IsOpen());

  int voice = backend.Play(clip, 0.5f, true);
  ASSERT_GE(voice, 0);
  EXPECT_TRUE(backend.IsPlaying(voice));
  backend.SetVolume(voice, 0.0f);
  backend.Pause(voice);
  EXPECT_TRUE(backend.IsPlaying(voice)) << "a held voice still counts as playing";
  backend.Resume(voice);
  backend.Stop(voice);
  EXPECT_FALSE(backend.IsPlaying(voice));
  EXPECT_FALSE(backend.IsPlaying(voice + 100));
}

TEST(MixerAudioBackendTest, DummyDevicePlaysAClipMadeInCodeWhereverItIsPlaced) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  testing_support::LogRecorder logs;
  MixerAudioBackend backend;
  ASSERT_TRUE(backend.IsOpen());
  std::vector<int16_t> tone(11025);
  // A square wave with 25 samples up and 25 down: 22050 / 50 = 441 Hz, for 11025 / 22050 = 0.5 s.
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = static_cast<int16_t>(i % 50 < 25 ? 8000 : -8000);
  backend.LoadClip("beep", tone, 22050);

  int placed = backend.Play("beep", 1.0f, true);
  ASSERT_GE(placed, 0);
  backend.SetPosition(placed, 270, 0.5f);
  // An angle of -90 is the same direction as 270, and 2.0 lies past the far end of the range;
  // neither may stop the voice or log an error.
  backend.SetPosition(placed, -90, 2.0f);
  backend.SetMasterVolume(0.0f);
  EXPECT_TRUE(backend.IsPlaying(placed));
  backend.LoadClip("beep", tone, 44100);
  EXPECT_FALSE(backend.IsPlaying(placed)) << "a replaced clip stops its voices";
  // The voice has been stopped by the reload, so this must be ignored without an error.
  backend.SetPosition(placed, 90, 0.5f);
  EXPECT_GE(backend.Play("beep", 1.0f, false), 0);

  backend.LoadClip("empty", {}, 22050);
  EXPECT_EQ(backend.Play("empty", 1.0f, false), -1);
  EXPECT_EQ(logs.Count(LogType::Error, "clip \"empty\" has no samples"), 1);
  EXPECT_EQ(logs.Messages(LogType::Error).size(), 2u) << "the empty clip's load and its play are the only errors";
}

TEST(MixerAudioBackendTest, AClipThatDoesNotLoadIsLoggedOnce) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  testing_support::LogRecorder logs;
  MixerAudioBackend backend;
  ASSERT_TRUE(backend.IsOpen());
  EXPECT_EQ(backend.Play("/no/such/clip.wav", 1.0f, false), -1);
  // Fails again with -1, but the error for this path is logged once.
  EXPECT_EQ(backend.Play("/no/such/clip.wav", 1.0f, false), -1);
  EXPECT_EQ(logs.Count(LogType::Error, "clip \"/no/such/clip.wav\" did not load"), 1);
}

}  // namespace
