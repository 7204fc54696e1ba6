#pragma once

namespace engine::ui {

/// Where content sits in a rectangle: the row (upper, middle, lower) then the column (left, centre, right).
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

/// Fraction of the free space to the left of the content: 0, 0.5 or 1.
inline float HorizontalFraction(TextAnchor anchor) { return static_cast<float>(static_cast<int>(anchor) % 3) * 0.5f; }
/// Fraction of the free space above the content: 0, 0.5 or 1.
inline float VerticalFraction(TextAnchor anchor) { return static_cast<float>(static_cast<int>(anchor) / 3) * 0.5f; }

}  // namespace engine::ui
