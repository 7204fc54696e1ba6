#pragma once

#include "engine/core/Transform.h"

namespace Game::Zintar::Scripts::Behaviours {
class ShootPath;
}

namespace Game::Zintar::Scripts::Utility {

/// The geometry of a shot: the curve's control point from the ball, the target and the stage's limits, and the
/// final path with its heights limited.
namespace ShootingUtility {

/// The control point 55 % of the way from startPoint (the ball) to endPoint (the target): its height
/// startPoint.y + (elevation + 0.55)·dy, kept between minElevation and the configuration's ControlPointMaxY above
/// the ball (the lower bound wins); its x startPoint.x + (curve + 0.55)·dx, kept within 13 m of the straight line;
/// its z on the straight line. elevation and curve are the stage's factors, 0 or 1.
engine::Vector3 GetControlPoint(const engine::Vector3& startPoint, const engine::Vector3& endPoint, float minElevation,
                                float elevation, float curve);

/// The path from start: the control point raised to the start's height when below it, the end's height kept between
/// the start's and the configuration's ShootMaxY above it (the lower bound first); the end's x and z unchanged.
Behaviours::ShootPath GeneratePath(const engine::Vector3& start, const engine::Vector3& control,
                                   const engine::Vector3& end);

}  // namespace ShootingUtility

}  // namespace Game::Zintar::Scripts::Utility
