/*
 * Generates repeatable random numbers from a single 64-bit state word. NextUInt is the only source
 * of bits: it steps the state, and the float, double and integer draws reshape its output. The
 * order and number of draws therefore decide what later calls return, and users of Global() share
 * one sequence.
 */
#include "engine/base/Random.h"

#include <cmath>
#include <string>

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr uint64_t kMultiplier = 6364136223846793005ULL;
constexpr uint64_t kIncrement = 1442695040888963407ULL;

}  // namespace

Random::Random(uint64_t seed) { InitState(seed); }

void Random::InitState(uint64_t seed) {
  // PCG's reference seeding: advance once from zero, mix in the seed, advance again.
  state_ = 0;
  NextUInt();
  state_ += seed;
  NextUInt();
}

uint32_t Random::NextUInt() {
  const uint64_t old = state_;
  state_ = old * kMultiplier + kIncrement;
  const auto xorShifted = static_cast<uint32_t>(((old >> 18) ^ old) >> 27);
  const auto rotation = static_cast<uint32_t>(old >> 59);
  // The mask matters when rotation is 0: the left shift becomes 0 instead of 32, which would be
  // undefined for a 32-bit value.
  return (xorShifted >> rotation) | (xorShifted << ((32 - rotation) & 31));
}

float Random::Value() {
  // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 makes both 0 and 1 reachable.
  return static_cast<float>(static_cast<double>(NextUInt() >> 8) / 16777215.0);
}

float Random::Range(float min, float max) { return std::lerp(min, max, Value()); }

int Random::Range(int min, int maxExclusive) {
  // An empty or reversed range returns before drawing, so it leaves the sequence where it was.
  if (maxExclusive <= min) return min;
  // Subtracting in 64 bits avoids int overflow: INT_MIN to INT_MAX spans 4294967295, which still
  // fits uint32_t.
  const auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
  return static_cast<int>(min + static_cast<int64_t>(Below(span)));
}

double Random::NextDouble() {
  // Drawing the high half in its own statement fixes which output lands where.
  const uint64_t high = NextUInt();
  const uint64_t bits = ((high << 32) | NextUInt()) >> 11;
  return static_cast<double>(bits) * 0x1.0p-53;
}

int Random::Next(int maxExclusive) {
  if (maxExclusive < 0) {
    Log::Warning("Random::Next: negative bound " + std::to_string(maxExclusive) + "; returning 0");
    return 0;
  }
  return Range(0, maxExclusive);
}

// Lemire's multiply-and-reject: unbiased for every bound, and rarely draws more than once.
uint32_t Random::Below(uint32_t bound) {
  uint64_t product = static_cast<uint64_t>(NextUInt()) * bound;
  auto low = static_cast<uint32_t>(product);
  if (low < bound) {
    // This is 2^32 mod bound, the number of surplus draws to reject; for bound 6 it is 4. It is
    // below bound, so the outer test skips the division for most draws when bound is small.
    const uint32_t threshold = (0u - bound) % bound;
    while (low < threshold) {
      product = static_cast<uint64_t>(NextUInt()) * bound;
      low = static_cast<uint32_t>(product);
    }
  }
  return static_cast<uint32_t>(product >> 32);
}

Random& Random::Global() {
  static Random global(DefaultSeed);
  return global;
}

}  // namespace engine
