/*
 * Holds the maths of a bot's shot choice, free of any scene state. The controller sorts its
 * entries once, then walks them with a fresh roll for each shot; the obstacle entry uses the aim
 * function to project a line onto the goal.
 */
#include "gameplay/bots/BotAim.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace Game::Zintar::Scripts::Controllers {

void SortByPriority(std::vector<ProbabilityAction>& actions) {
  std::stable_sort(actions.begin(), actions.end(), [](const ProbabilityAction& x, const ProbabilityAction& y) {
    return std::nearbyint(x.Chance) < std::nearbyint(y.Chance);
  });
}

bool WalkDice(const std::vector<ProbabilityAction>& actions, float r) {
  for (const ProbabilityAction& entry : actions) {
    // With chances 10 and 20, a roll of 25 passes the first, drops to 15 and invokes the second.
    // If that declines, r becomes -5, so later entries with a chance of zero or more are tried
    // too.
    if (r < entry.Chance && entry.Action && entry.Action()) return true;
    r -= entry.Chance;
  }
  return false;
}

std::optional<engine::Vector3> AimThroughObstacle(const engine::Vector3& ball, const engine::Vector3& predicted,
                                                  float goalZ, bool keepBallHeight, const engine::Vector3& goalMin,
                                                  const engine::Vector3& goalMax) {
  const engine::Vector3 direction = predicted - ball;
  if (direction.z == 0.0f) {
    // A line parallel to the goal never reaches it: the aim stays at the ball, which is no shot.
    engine::Log::Error("BotPlayerController: the obstacle lies level with the ball; no obstacle shot");
    return std::nullopt;
  }
  // Scales the line to the goal's depth: ball z 0, piece z 5 and goal z 10 give a factor of 2.
  engine::Vector3 aim = ball + direction * ((goalZ - ball.z) / direction.z);
  if (keepBallHeight) aim.y = ball.y;
  for (int axis = 0; axis < 3; ++axis) {
    const float low = std::min(goalMin[axis], goalMax[axis]);
    const float high = std::max(goalMin[axis], goalMax[axis]);
    if (aim[axis] < low || aim[axis] > high) return std::nullopt;
  }
  return aim;
}

}  // namespace Game::Zintar::Scripts::Controllers
