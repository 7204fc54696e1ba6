#pragma once

#include <functional>
#include <optional>

namespace engine {

/// Paces a window's frames to what FrameRate asks: with vertical sync on, the display's refresh does it (swap
/// interval 1); otherwise each frame is held back on real time until the target's frame period has passed since
/// the one before, and a target of -1 (or any below 1) leaves the platform's own pace. Changes to FrameRate are
/// picked up at the next frame.
class FrameRatePacer {
 public:
  /// What the pacer needs of the platform.
  struct Platform {
    /// Sets the swap interval (1: presenting waits for the display's refresh, 0: it does not); false when refused.
    std::function<bool(int interval)> setSwapInterval;
    /// Real seconds since any fixed moment, never going back.
    std::function<double()> now;
    /// Waits about this many real seconds (more than zero).
    std::function<void(double seconds)> sleep;
  };

  /// Paces through the platform, which it first asks for the swap interval at the first frame.
  explicit FrameRatePacer(Platform platform);

  /// Called once a frame, right after it was presented: applies a change of vertical sync, then waits out the rest
  /// of the target's frame period.
  void FramePresented();
  /// Whether presenting waits for the display's refresh now.
  bool VSyncInForce() const { return vsyncInForce_; }

 private:
  void ApplyVSync();

  Platform platform_;
  bool vsyncInForce_ = false;
  /// The vertical sync last asked for, so a refused swap interval is asked for (and logged) once; none before the
  /// first frame.
  std::optional<bool> vsyncAsked_;
  int target_ = 0;
  /// Real time the next frame may be let go at; none while nothing paces by the target.
  std::optional<double> nextRelease_;
};

}  // namespace engine
