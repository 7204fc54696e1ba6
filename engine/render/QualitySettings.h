#pragma once

namespace engine {

/// The graphics quality level the game asked for: 0 (lowest) and up. The renderers read it; today no pass
/// depends on it, so it is only kept.
class QualitySettings {
 public:
  /// The level last set; 0 until then.
  static int GetQualityLevel() { return level_; }
  /// Sets the level; a negative level is kept as 0.
  static void SetQualityLevel(int level) { level_ = level < 0 ? 0 : level; }

 private:
  static inline int level_ = 0;
};

}  // namespace engine
