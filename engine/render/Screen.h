#pragma once

namespace engine {

/// The size of the screen the game draws to, in pixels. Starts as a 1080 × 1920 portrait phone screen; the
/// bring-up sets the window's or device's size.
class Screen {
 public:
  /// Pixels across.
  static int Width() { return width_; }
  /// Pixels from bottom to top.
  static int Height() { return height_; }
  /// Width over height.
  static float Aspect() { return static_cast<float>(width_) / static_cast<float>(height_); }
  /// Sets the size; sizes below one pixel are refused with an error.
  static void SetResolution(int width, int height);

 private:
  static inline int width_ = 1080;
  static inline int height_ = 1920;
};

}  // namespace engine
