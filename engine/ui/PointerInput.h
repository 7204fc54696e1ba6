#pragma once

#include <vector>

#include "engine/ui/Rect.h"

namespace engine::ui {

/// One thing the pointer did.
struct PointerSample {
  enum class Kind { Press, Move, Release };
  Kind kind = Kind::Move;
  /// Screen position in pixels, y up.
  Vector2 position{0.0f, 0.0f};
};

/// The pointer's input for the event system, buffered until the frame's input step: the window's mouse
/// (or a finger) or a test writes here. One pointer only; a second press while one is held is ignored.
class PointerInput {
 public:
  /// The pointer went down at the screen position (pixels, y up).
  void Press(Vector2 position) { samples_.push_back({PointerSample::Kind::Press, position}); }
  /// The pointer moved to the screen position.
  void Move(Vector2 position) { samples_.push_back({PointerSample::Kind::Move, position}); }
  /// The pointer went up at the screen position.
  void Release(Vector2 position) { samples_.push_back({PointerSample::Kind::Release, position}); }

  /// Takes every buffered sample, oldest first.
  std::vector<PointerSample> Drain() {
    std::vector<PointerSample> taken;
    taken.swap(samples_);
    return taken;
  }
  bool IsEmpty() const { return samples_.empty(); }

 private:
  std::vector<PointerSample> samples_;
};

}  // namespace engine::ui
