#pragma once

#include <glm/glm.hpp>

namespace engine::ui {

/// A point or size on the interface plane, in canvas units (pixels on an unscaled screen canvas).
using Vector2 = glm::vec2;

/// An axis-aligned rectangle: its lower-left corner and its size, y up.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  float XMin() const { return x; }
  float YMin() const { return y; }
  float XMax() const { return x + width; }
  float YMax() const { return y + height; }
  Vector2 Min() const { return {x, y}; }
  Vector2 Max() const { return {x + width, y + height}; }
  Vector2 Size() const { return {width, height}; }
  Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  /// Whether the point lies inside or on the edge.
  bool Contains(Vector2 point) const { return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height; }

  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine::ui
