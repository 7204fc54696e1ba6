#pragma once

#include <cstdint>
#include <vector>

namespace Game::Zintar::Content::Audio {

/// Samples per second of every clip made in code, Hz.
inline constexpr int kSampleRate = 22050;

/// A mono clip being made, samples in -1..1 at kSampleRate.
using Wave = std::vector<float>;

/// Seconds of silence.
Wave Silence(float seconds);
/// A tone (a sine with a touch of its third harmonic) gliding from startHz to endHz over seconds: a 5 ms attack,
/// then an exponential decay (decayPerSecond 0 holds it) and a 5 ms release.
Wave Tone(float startHz, float endHz, float seconds, float decayPerSecond);
/// Noise through a one-pole low-pass at lowPassHz, decaying exponentially; the same seed gives the same noise.
Wave Noise(float seconds, float lowPassHz, float decayPerSecond, uint32_t seed);
/// A referee's whistle: a high tone warbling with its pea, seconds long.
Wave Whistle(float seconds);
/// Adds part into wave at atSeconds, scaled by gain; the wave grows to hold it.
void Mix(Wave& wave, const Wave& part, float atSeconds, float gain);
/// The wave as 16-bit samples, scaled so that its loudest sample reaches peak (0..1); silence stays silence.
std::vector<int16_t> ToPcm(const Wave& wave, float peak);

}  // namespace Game::Zintar::Content::Audio
