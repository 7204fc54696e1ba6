/*
 * Generates mono clips as float samples and converts them for playback. Tone, Noise and Whistle
 * each fill a new wave and fade its ends; Mix layers such parts by adding them up. Sums may pass 1
 * on the way, since ToPcm, the last step, scales by the loudest sample.
 */
#include "content/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Game::Zintar::Content::Audio {
namespace {

constexpr float kEdgeSeconds = 0.005f;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Negative lengths count as zero, which the cast to an unsigned type needs. Fractions are dropped:
// 0.005 s gives 110 samples.
size_t SampleCount(float seconds) { return static_cast<size_t>(std::max(seconds, 0.0f) * kSampleRate); }

/// Fades the first and last few milliseconds so that no clip starts or ends with a click.
void SoftenEdges(Wave& wave) {
  // Half the clip at most, so the two fades never overlap; an empty wave gives 0 and skips the
  // loop.
  const size_t edge = std::min(SampleCount(kEdgeSeconds), wave.size() / 2);
  for (size_t i = 0; i < edge; ++i) {
    const float gain = static_cast<float>(i) / static_cast<float>(edge);
    wave[i] *= gain;
    wave[wave.size() - 1 - i] *= gain;
  }
}

/// A fixed-seed generator: clips are content and sound the same in every run, whatever the game's seed.
class NoiseSource {
 public:
  // Zero is the one state the shifts in Next would never leave, so it is replaced.
  explicit NoiseSource(uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }

 private:
  uint32_t state_;
};

}  // namespace

Wave Silence(float seconds) { return Wave(SampleCount(seconds), 0.0f); }

Wave Tone(float startHz, float endHz, float seconds, float decayPerSecond) {
  Wave wave(SampleCount(seconds));
  float phase = 0.0f;
  for (size_t i = 0; i < wave.size(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    const float share = seconds > 0.0f ? t / seconds : 0.0f;
    const float hz = startHz + (endHz - startHz) * share;
    // The phase is summed step by step, so a changing pitch causes no jumps. Wrapping at a full
    // turn keeps the float precise and does not disturb the third harmonic.
    phase = std::fmod(phase + kTwoPi * hz / kSampleRate, kTwoPi);
    // A third harmonic gives the plain sine some body on small speakers.
    const float sample = std::sin(phase) + 0.25f * std::sin(3.0f * phase);
    wave[i] = sample * std::exp(-decayPerSecond * t);
  }
  SoftenEdges(wave);
  return wave;
}

Wave Noise(float seconds, float lowPassHz, float decayPerSecond, uint32_t seed) {
  Wave wave(SampleCount(seconds));
  NoiseSource source(seed);
  // Share of the gap to the new sample closed at each step: about 0.23 for a 900 Hz low-pass.
  const float smoothing = 1.0f - std::exp(-kTwoPi * lowPassHz / kSampleRate);
  float filtered = 0.0f;
  for (size_t i = 0; i < wave.size(); ++i) {
    filtered += smoothing * (source.Next() - filtered);
    wave[i] = filtered * std::exp(-decayPerSecond * static_cast<float>(i) / kSampleRate);
  }
  SoftenEdges(wave);
  return wave;
}

Wave Whistle(float seconds) {
  Wave wave(SampleCount(seconds));
  NoiseSource breath(7);
  float phase = 0.0f;
  for (size_t i = 0; i < wave.size(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    // The pea rattles the pitch about 30 times a second.
    const float hz = 2900.0f + 180.0f * std::sin(kTwoPi * 30.0f * t);
    phase = std::fmod(phase + kTwoPi * hz / kSampleRate, kTwoPi);
    wave[i] = std::sin(phase) + 0.08f * breath.Next();
  }
  SoftenEdges(wave);
  return wave;
}

void Mix(Wave& wave, const Wave& part, float atSeconds, float gain) {
  const size_t start = SampleCount(atSeconds);
  if (wave.size() < start + part.size()) wave.resize(start + part.size(), 0.0f);
  for (size_t i = 0; i < part.size(); ++i) wave[start + i] += part[i] * gain;
}

std::vector<int16_t> ToPcm(const Wave& wave, float peak) {
  float loudest = 0.0f;
  for (float sample : wave) loudest = std::max(loudest, std::abs(sample));
  // A loudest sample of 1.8 with peak 0.9 gives a scale of about 16383.5, so it ends at 29490. The
  // clamp keeps results within 16 bits, and the test avoids dividing by zero on silence.
  const float scale = loudest > 0.0f ? std::clamp(peak, 0.0f, 1.0f) * 32767.0f / loudest : 0.0f;
  std::vector<int16_t> pcm(wave.size());
  for (size_t i = 0; i < wave.size(); ++i) pcm[i] = static_cast<int16_t>(std::lround(wave[i] * scale));
  return pcm;
}

}  // namespace Game::Zintar::Content::Audio
