#pragma once

#include "engine/core/Transform.h"

namespace Game::Scripts::Utility {

/// Quadratic curves for ball and effect paths.
namespace SimpleBezier {

/// The point at t of the quadratic curve from ip through the control point cp to tp; t is clamped to 0..1, so
/// values outside give the end points.
engine::Vector3 GetPoint(const engine::Vector3& ip, const engine::Vector3& cp, const engine::Vector3& tp, float t);

}  // namespace SimpleBezier

}  // namespace Game::Scripts::Utility
