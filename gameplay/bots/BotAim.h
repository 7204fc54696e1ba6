#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Transform.h"

namespace Game::Zintar::Scripts::Controllers {

/// One entry of a bot's dice walk: its chance in percent and the action that shoots (true) or declines (false).
struct ProbabilityAction {
  float Chance = 0.0f;
  std::function<bool()> Action;
};

/// Orders the entries by their chances rounded to the nearest integer (halves to even), ascending.
void SortByPriority(std::vector<ProbabilityAction>& actions);

/// Walks the entries with the roll r: an entry whose chance is above r is invoked, and r drops by every entry's
/// chance passed. True when an invoked action shot.
bool WalkDice(const std::vector<ProbabilityAction>& actions, float r);

/// The point where the line from the ball through the predicted piece meets the goal's depth goalZ; with
/// keepBallHeight its height is the ball's. None when the point lies outside the box [goalMin, goalMax] or the line
/// runs parallel to the goal (logged).
std::optional<engine::Vector3> AimThroughObstacle(const engine::Vector3& ball, const engine::Vector3& predicted,
                                                  float goalZ, bool keepBallHeight, const engine::Vector3& goalMin,
                                                  const engine::Vector3& goalMax);

}  // namespace Game::Zintar::Scripts::Controllers
