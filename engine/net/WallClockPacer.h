#pragma once

#include <chrono>

namespace engine {

class HttpClient;
class VirtualClock;

/// Moves a virtual clock on as fast as the CPU allows, except while the HTTP client has requests on the wire: then
/// it waits before each step, so that the virtual clock never runs ahead of the wall clock and time-outs, replies
/// and delays around them keep their real-time meaning.
class WallClockPacer {
 public:
  /// Both must outlive the pacer.
  WallClockPacer(VirtualClock& clock, const HttpClient& http) : clock_(clock), http_(http) {}

  /// Advances the clock by this many seconds, first waiting as long as requests in flight need.
  void Advance(double seconds);

 private:
  VirtualClock& clock_;
  const HttpClient& http_;
  // While requests are in flight: the wall time and virtual time at which waiting began.
  bool pacing_ = false;
  std::chrono::steady_clock::time_point wallAnchor_;
  double virtualAnchor_ = 0.0;
};

}  // namespace engine
