#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

/// Where the frame loop reads time from: real seconds since start and the UTC wall clock.
class Clock {
 public:
  virtual ~Clock() = default;
  /// Seconds since the clock started; never goes backwards.
  virtual double RealSeconds() const = 0;
  /// The current UTC date and time in ticks of 100 ns since 0001-01-01.
  virtual int64_t UtcNowTicks() const = 0;
};

/// The machine's clocks.
class SystemClock final : public Clock {
 public:
  SystemClock();
  double RealSeconds() const override;
  int64_t UtcNowTicks() const override;

 private:
  std::chrono::steady_clock::time_point start_;
};

/// A clock that moves only when told to: tests and the headless runner step it as fast as the CPU allows.
class VirtualClock final : public Clock {
 public:
  /// Starts at the given UTC ticks (default 2026-01-01 00:00 UTC).
  explicit VirtualClock(int64_t startUtcTicks = kDefaultStartTicks) : startUtcTicks_(startUtcTicks) {}

  double RealSeconds() const override { return seconds_; }
  int64_t UtcNowTicks() const override;
  /// Moves the clock on by this many seconds.
  void Advance(double seconds) { seconds_ += seconds; }

  static constexpr int64_t kDefaultStartTicks = 639028224000000000;  // 2026-01-01T00:00:00Z

 private:
  int64_t startUtcTicks_;
  double seconds_ = 0.0;
};

}  // namespace engine
