/*
 * Checks the sound synthesiser numerically, without an audio device. Waves are plain float
 * samples, and the two helpers reduce them to a count of zero crossings, which stands for pitch,
 * and a peak, which stands for volume. The tests cover generating waves, mixing them and
 * converting them to 16-bit samples.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "content/audio/ClipSynth.h"

namespace {

using namespace Game::Zintar::Content::Audio;

// A full cycle changes sign twice, so one second at 440 Hz gives about 880. Zero counts as
// positive, and a wave of fewer than two samples gives 0.
int SignChanges(const Wave& wave) {
  int changes = 0;
  for (size_t i = 1; i < wave.size(); ++i)
    if ((wave[i - 1] < 0.0f) != (wave[i] < 0.0f)) ++changes;
  return changes;
}

float Loudest(const Wave& wave) {
  float loudest = 0.0f;
  for (float sample : wave) loudest = std::max(loudest, std::abs(sample));
  return loudest;
}

TEST(ClipSynthTest, ATonePlaysItsPitchForItsLengthAndStartsAndEndsQuietly) {
  const Wave held = Tone(440.0f, 440.0f, 1.0f, 0.0f);
  EXPECT_EQ(held.size(), static_cast<size_t>(kSampleRate));
  EXPECT_NEAR(SignChanges(held), 880, 4);
  EXPECT_FLOAT_EQ(held.front(), 0.0f);
  EXPECT_NEAR(held.back(), 0.0f, 1e-3f);
  // The glide averages (200 + 600) / 2 = 400 Hz, hence 800 sign changes in one second.
  EXPECT_NEAR(SignChanges(Tone(200.0f, 600.0f, 1.0f, 0.0f)), 800, 8) << "a glide averages its two ends";

  const Wave decaying = Tone(440.0f, 440.0f, 1.0f, 6.0f);
  float early = 0.0f;
  float late = 0.0f;
  // Compares the peaks of two equally long windows, one near the start and one near the end. The
  // highest index read is 20204, so the clip must stay longer than that.
  for (size_t i = 0; i < 2205; ++i) {
    early = std::max(early, std::abs(decaying[1000 + i]));
    late = std::max(late, std::abs(decaying[18000 + i]));
  }
  EXPECT_LT(late, early * 0.05f);
}

TEST(ClipSynthTest, NoiseIsTheSameForASeedAndALowPassSmoothsIt) {
  EXPECT_EQ(Noise(0.2f, 2000.0f, 0.0f, 5), Noise(0.2f, 2000.0f, 0.0f, 5));
  EXPECT_NE(Noise(0.2f, 2000.0f, 0.0f, 5), Noise(0.2f, 2000.0f, 0.0f, 6));
  EXPECT_LT(SignChanges(Noise(0.5f, 300.0f, 0.0f, 5)), SignChanges(Noise(0.5f, 6000.0f, 0.0f, 5)) / 3);
  EXPECT_GT(Loudest(Noise(0.5f, 6000.0f, 0.0f, 0)), 0.0f) << "seed 0 still makes noise";
}

TEST(ClipSynthTest, MixGrowsTheWaveAndAddsAtTheOffset) {
  Wave wave = Silence(0.1f);
  const Wave part(300, 0.5f);
  Mix(wave, part, 0.09f, 2.0f);
  const size_t start = static_cast<size_t>(0.09f * kSampleRate);
  // The part starts 0.09 s into a 0.1 s wave and its 300 samples run past the end, so the wave has
  // to grow to the part's end.
  EXPECT_EQ(wave.size(), start + 300);
  EXPECT_FLOAT_EQ(wave[start - 1], 0.0f);
  EXPECT_FLOAT_EQ(wave[start], 1.0f);
  // This part fits inside the wave, so the length must stay as it was.
  Mix(wave, part, 0.0f, 1.0f);
  EXPECT_EQ(wave.size(), start + 300);
  EXPECT_FLOAT_EQ(wave[0], 0.5f);
}

TEST(ClipSynthTest, PcmScalesTheLoudestSampleToThePeakAndKeepsSilenceSilent) {
  // The loudest sample is already at the requested peak of 0.5, so the gain is 1 and -0.5 becomes
  // half of full scale, -16384.
  const std::vector<int16_t> pcm = ToPcm({0.0f, 0.25f, -0.5f}, 0.5f);
  EXPECT_EQ(pcm, (std::vector<int16_t>{0, 8192, -16384}));
  // Silence has no loudest sample to scale by, so it must come out as zeros.
  EXPECT_EQ(ToPcm(Silence(0.01f), 0.9f), std::vector<int16_t>(220, 0));
  EXPECT_EQ(ToPcm({2.0f}, 3.0f), std::vector<int16_t>{32767}) << "the peak is at most full scale";
  EXPECT_TRUE(ToPcm({}, 1.0f).empty());
  EXPECT_EQ(Silence(-1.0f).size(), 0u);
}

TEST(ClipSynthTest, TheWhistleIsHighAndWarbles) {
  const Wave whistle = Whistle(0.5f);
  // 2900 changes in half a second mean an average pitch of about 2900 Hz.
  EXPECT_NEAR(SignChanges(whistle), 2900, 150);
  EXPECT_NEAR(Loudest(whistle), 1.0f, 0.15f);
}

}  // namespace
