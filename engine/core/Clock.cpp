/*
 * Measures seconds on the steady clock, which changes to the system time do not affect, and UTC on
 * the system clock.
 */
#include "engine/core/Clock.h"

#include <cmath>

namespace engine {
namespace {

constexpr int64_t kUnixEpochTicks = 621355968000000000;
constexpr double kTicksPerSecond = 10'000'000.0;

}  // namespace

SystemClock::SystemClock() : start_(std::chrono::steady_clock::now()) {}

double SystemClock::RealSeconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

int64_t SystemClock::UtcNowTicks() const {
  auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  // A tick is 100 ns, hence the division.
  return kUnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
}

int64_t VirtualClock::UtcNowTicks() const {
  // Rounded to the nearest tick: 1.5 seconds add 15,000,000.
  return startUtcTicks_ + static_cast<int64_t>(std::llround(seconds_ * kTicksPerSecond));
}

}  // namespace engine
