/*
 * Shapes a shot's curve in two steps: GetControlPoint bends it by the stage's factors, and
 * GeneratePath limits its heights. Both read their height ceilings from the shared game
 * configuration on each call.
 */
#include "gameplay/shot/ShootingUtility.h"

#include "core/config/GameConfig.h"
#include "gameplay/shot/ShootPath.h"

namespace Game::Zintar::Scripts::Utility::ShootingUtility {
namespace {

// Not std::clamp: a stage's minimum may lie above the maximum, and then the minimum wins.
float LowerBoundFirst(float value, float lower, float upper) {
  if (value < lower) return lower;
  if (value > upper) return upper;
  return value;
}

constexpr float kAlong = 0.55f;
constexpr float kMaxSideways = 13.0f;

}  // namespace

engine::Vector3 GetControlPoint(const engine::Vector3& startPoint, const engine::Vector3& endPoint, float minElevation,
                                float elevation, float curve) {
  const engine::Vector3 d = endPoint - startPoint;
  const engine::Vector3 m = startPoint + kAlong * d;
  const float maxY = ::Game::Scripts::Models::GameConfig::Instance().ControlPointMaxY;
  const float y = LowerBoundFirst(startPoint.y + (elevation + kAlong) * d.y, startPoint.y + minElevation,
                                  startPoint.y + maxY);
  // Before the limit, x lies curve * d.x away from the straight line. With curve 1 and d.x 20 from
  // x 0, 31 is cut to 11 + 13 = 24.
  const float x = LowerBoundFirst(startPoint.x + (curve + kAlong) * d.x, m.x - kMaxSideways, m.x + kMaxSideways);
  return {x, y, m.z};
}

Behaviours::ShootPath GeneratePath(const engine::Vector3& start, const engine::Vector3& control,
                                   const engine::Vector3& end) {
  engine::Vector3 raisedControl = control;
  // With the end also kept from falling below the start, and ShootMaxY not negative, the whole
  // curve stays at or above the ball's starting height.
  if (raisedControl.y < start.y) raisedControl.y = start.y;
  engine::Vector3 limitedEnd = end;
  limitedEnd.y = LowerBoundFirst(end.y, start.y, start.y + ::Game::Scripts::Models::GameConfig::Instance().ShootMaxY);
  return {start, raisedControl, limitedEnd};
}

}  // namespace Game::Zintar::Scripts::Utility::ShootingUtility
