#pragma once

namespace engine {

/// How fast the application asks for frames to be presented: a target rate and whether to wait for the display's
/// refresh. Headless runs keep their own fixed step whatever is asked.
class FrameRate {
 public:
  /// Frames per second asked for; -1 (the start) leaves the platform's own pace.
  static int Target() { return target_; }
  static void SetTarget(int framesPerSecond) { target_ = framesPerSecond; }
  /// Whether presenting waits for the display's refresh, which then overrides the target; on at the start.
  static bool VSync() { return vSync_; }
  static void SetVSync(bool on) { vSync_ = on; }

 private:
  static inline int target_ = -1;
  static inline bool vSync_ = true;
};

}  // namespace engine
