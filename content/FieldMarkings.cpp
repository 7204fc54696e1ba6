#include "content/FieldMarkings.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/FieldData.h"
#include "content/ShapeBuilder.h"
#include "engine/core/GameObject.h"

namespace Game::Zintar::Content {
namespace {

/// Chalk is a little grey, so lit from above it does not glare brighter than the goal frame.
constexpr engine::Color kChalk{0.93f, 0.95f, 0.93f, 1.0f};
/// Metres across a painted line.
constexpr float kLineWidth = 0.5f;
/// Lines stand this far out of the grass and spots a little further, so neither flickers into the grass or the
/// other at a distance.
constexpr float kLineRise = 0.03f;
constexpr float kSpotRise = 0.05f;
/// Half the width of the painted goal line, metres: well past either side of the picture.
constexpr float kGoalLineHalfLength = 80.0f;
/// The box and the goal area, measured from the goal line and out from the goal's middle, metres.
constexpr float kBoxDepth = 24.0f;
constexpr float kBoxHalfWidth = 34.0f;
constexpr float kGoalAreaDepth = 8.0f;
constexpr float kGoalAreaHalfWidth = 26.0f;
/// Metres across a stage spot's disc.
constexpr float kSpotDiameter = 2.6f;

/// A straight line on the grass from one ground point to another that shares its x or its z.
void AddLine(engine::GameObject& parent, std::string name, float groundY, float x0, float z0, float x1, float z1,
             const std::shared_ptr<engine::Material>& chalk) {
  const engine::Vector3 centre{0.5f * (x0 + x1), groundY, 0.5f * (z0 + z1)};
  const engine::Vector3 size{std::abs(x1 - x0) + kLineWidth, 2.0f * kLineRise, std::abs(z1 - z0) + kLineWidth};
  AddShape(parent, std::move(name), engine::PrimitiveMesh::Cube, centre, size, chalk);
}

/// The three sides of a rectangle standing out from the goal line.
void AddBox(engine::GameObject& parent, const std::string& name, const GoalData& goal, float halfWidth, float depth,
            const std::shared_ptr<engine::Material>& chalk) {
  const float front = goal.LineZ - depth;
  AddLine(parent, name + "Front", goal.GroundY, -halfWidth, front, halfWidth, front, chalk);
  AddLine(parent, name + "Left", goal.GroundY, -halfWidth, front, -halfWidth, goal.LineZ, chalk);
  AddLine(parent, name + "Right", goal.GroundY, halfWidth, front, halfWidth, goal.LineZ, chalk);
}

}  // namespace

void AddFieldMarkings(engine::GameObject& parent, const FieldData& field, const GoalData& goal) {
  engine::GameObject* markings = AddSpot(parent, "Markings", engine::Vector3(0.0f));
  auto chalk = MakeMaterial("Chalk", kChalk);
  AddLine(*markings, "GoalLine", goal.GroundY, -kGoalLineHalfLength, goal.LineZ, kGoalLineHalfLength, goal.LineZ,
          chalk);
  AddBox(*markings, "Box", goal, kBoxHalfWidth, kBoxDepth, chalk);
  AddBox(*markings, "GoalArea", goal, kGoalAreaHalfWidth, kGoalAreaDepth, chalk);
  for (const StageData& stage : field.Stages)
    for (size_t i = 0; i < stage.Placements.size(); ++i) {
      engine::Vector3 spot = stage.Placements[i].Spot.Position.value;
      spot.y = goal.GroundY;
      AddShape(*markings, stage.Name + "Spot" + std::to_string(i), engine::PrimitiveMesh::Cylinder, spot,
               {kSpotDiameter, kSpotRise, kSpotDiameter}, chalk);
    }
}

}  // namespace Game::Zintar::Content
