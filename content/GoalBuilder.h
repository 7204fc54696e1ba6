#pragma once

#include <vector>

namespace engine {
class GameObject;
}
namespace Game::Zintar::Scripts::Behaviours {
class ShootingAreaBehaviour;
}

namespace Game::Zintar::Content {

struct GoalData;
struct TargetData;

/// How far behind the goal line the goal trigger starts, metres.
inline constexpr float kTriggerSetBack = 2.5f;

/// Builds the goal under parent (which stands at the world origin): the posts and the crossbar tagged "Post", the
/// side and roof nets, the back net and the goal's ground as solid colliders a scoring ball lands on, the goal
/// trigger kTriggerSetBack behind the goal line, and the shooting area with its mouth corners, its on-target box
/// (the mouth, a metre either side of the goal plane) and the weighted snap targets. Returns the shooting area.
Scripts::Behaviours::ShootingAreaBehaviour* BuildGoal(engine::GameObject& parent, const GoalData& goal,
                                                      const std::vector<TargetData>& targets);

}  // namespace Game::Zintar::Content
