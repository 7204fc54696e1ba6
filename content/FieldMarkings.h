#pragma once

namespace engine {
class GameObject;
}

namespace Game::Zintar::Content {

struct FieldData;
struct GoalData;

/// Paints the chalk on the grass under parent (which stands at the world origin): the goal line, the box and the
/// goal area in front of the goal, and a disc on every shooter spot of every stage. Drawing only: no colliders.
void AddFieldMarkings(engine::GameObject& parent, const FieldData& field, const GoalData& goal);

}  // namespace Game::Zintar::Content
