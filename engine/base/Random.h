#pragma once

#include <cstdint>

namespace engine {

/// A small seedable generator: PCG32 (XSH-RR, 64-bit state, one fixed stream). The same seed always gives the
/// same sequence on every platform, so replays and headless runs repeat exactly.
class Random {
 public:
  /// The seed Global() starts from until bring-up reseeds it.
  static constexpr uint64_t DefaultSeed = 0x5eed;

  /// A generator positioned at the start of seed's sequence.
  explicit Random(uint64_t seed);

  /// Restarts the sequence from seed.
  void InitState(uint64_t seed);

  /// Uniform in [0, 1], both ends included.
  float Value();
  /// Uniform in [min, max], both ends included (also when min > max, then in [max, min]).
  float Range(float min, float max);
  /// Uniform in [min, maxExclusive); returns min when maxExclusive <= min.
  int Range(int min, int maxExclusive);
  /// Uniform in [0, 1) with 53 random bits.
  double NextDouble();
  /// The next raw 32-bit output.
  uint32_t NextUInt();
  /// Uniform in [0, maxExclusive); 0 when maxExclusive <= 0 (a negative bound is logged).
  int Next(int maxExclusive);

  /// The process-wide generator behind "engine random": seeded with DefaultSeed, reseeded by bring-up
  /// (the headless runner's --seed) through InitState. Lives for the whole process.
  static Random& Global();

 private:
  uint32_t Below(uint32_t bound);

  uint64_t state_ = 0;
};

}  // namespace engine
