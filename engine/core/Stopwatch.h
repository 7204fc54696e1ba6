#pragma once

namespace engine {

/// Measures real time (the engine clock's real seconds, which go on while the time scale is 0) across any number
/// of running stretches: Start and Stop pause and go on, Reset forgets what was measured. Owned by value.
class Stopwatch {
 public:
  /// Goes on measuring; nothing while it runs.
  void Start();
  /// Pauses, keeping the seconds measured so far; nothing while it is stopped.
  void Stop();
  /// Forgets the seconds measured and stops.
  void Reset();
  /// Forgets the seconds measured and starts again from now.
  void Restart();
  /// Whether it measures now.
  bool IsRunning() const { return running_; }
  /// Real seconds measured, up to now while it runs.
  double ElapsedSeconds() const;

 private:
  bool running_ = false;
  double startedAt_ = 0.0;  // real seconds since start-up when the current stretch began
  double elapsed_ = 0.0;    // seconds of the stretches before it
};

}  // namespace engine
