#include "content/GoalBuilder.h"

#include <string>

#include "content/FieldData.h"
#include "content/ShapeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Cloth.h"
#include "engine/render/ClothRenderer.h"
#include "engine/render/GeneratedTexture.h"
#include "engine/render/Material.h"
#include "gameplay/ball/GoalTrigger.h"
#include "gameplay/display/GoalNetBehaviour.h"
#include "gameplay/shot/ShootingAreaBehaviour.h"
#include "gameplay/shot/TargetBehaviour.h"

namespace Game::Zintar::Content {
namespace {

/// Metres across a square of the net.
constexpr float kNetCell = 1.5f;
/// Metres between the back net's strings: closer than a ball is wide, so a ball always meets one.
constexpr float kBackNetCell = 1.25f;
/// Metres across a string of the back net.
constexpr float kNetStringWidth = 0.12f;
/// Share of its speed the back net loses to the air each sub-step: a net swings back once and is still.
constexpr float kNetDamping = 0.1f;
/// Metres the back net hangs in front of what stops the balls, so a ball can bulge it.
constexpr float kNetGive = 1.0f;

/// A solid box of the given size centred at a point, drawn in the material.
engine::GameObject* AddSolid(engine::GameObject& parent, std::string name, const engine::Vector3& centre,
                             const engine::Vector3& size, std::shared_ptr<engine::Material> material) {
  engine::GameObject* box =
      AddShape(parent, std::move(name), engine::PrimitiveMesh::Cube, centre, size, std::move(material));
  box->AddComponent<engine::BoxCollider>();
  return box;
}

/// A solid box of the given size centred at a point that is not drawn: what stops the balls where another
/// surface is seen.
engine::GameObject* AddHiddenSolid(engine::GameObject& parent, std::string name, const engine::Vector3& centre,
                                   const engine::Vector3& size) {
  engine::GameObject* box = AddSpot(parent, std::move(name), centre);
  box->GetTransform().SetLocalScale(size);
  box->AddComponent<engine::BoxCollider>();
  return box;
}

/// A net of square cells for a box of the size, seen through its face across `across` and up `up` metres; a
/// cube's faces run their texture u and v along these two sizes.
std::shared_ptr<engine::Material> MakeNet(const std::string& name, float across, float up) {
  auto net = MakeMaterial(name, {1.0f, 1.0f, 1.0f, 0.9f});
  net->textureName = engine::GeneratedTexture::kNetTexture;
  net->textureTiling = {across / kNetCell, up / kNetCell};
  return net;
}

}  // namespace

Scripts::Behaviours::ShootingAreaBehaviour* BuildGoal(engine::GameObject& parent, const GoalData& goal,
                                                      const std::vector<TargetData>& targets) {
  engine::GameObject* root = AddSpot(parent, "Goal", engine::Vector3(0.0f));
  const float height = goal.BarY - goal.GroundY;
  const float t = goal.PostThickness;
  const float postX = goal.HalfWidth + t * 0.5f;
  const float middleY = goal.GroundY + height * 0.5f;
  const float netZ = goal.LineZ + goal.Depth * 0.5f;
  auto white = MakeMaterial("GoalFrame", {1.0f, 1.0f, 1.0f, 1.0f});

  // A side net's faces run u up and v back (a cube's x faces), the roof's u back and v across.
  auto sideNet = MakeNet("GoalSideNet", height, goal.Depth);
  for (float side : {-1.0f, 1.0f}) {
    AddSolid(*root, side < 0.0f ? "LeftPost" : "RightPost",
             {side * postX, goal.GroundY + (height + t) * 0.5f, goal.LineZ}, {t, height + t, t}, white)
        ->SetTag("Post");
    AddSolid(*root, side < 0.0f ? "LeftNet" : "RightNet", {side * postX, middleY, netZ}, {0.2f, height, goal.Depth},
             sideNet);
  }
  AddSolid(*root, "Crossbar", {0.0f, goal.BarY + t * 0.5f, goal.LineZ}, {2.0f * postX + t, t, t}, white)
      ->SetTag("Post");
  AddSolid(*root, "RoofNet", {0.0f, goal.BarY + t * 0.5f, netZ}, {2.0f * goal.HalfWidth, 0.2f, goal.Depth},
           MakeNet("GoalRoofNet", goal.Depth, 2.0f * goal.HalfWidth));
  AddHiddenSolid(*root, "BackNet", {0.0f, goal.GroundY + (height + t) * 0.5f, goal.LineZ + goal.Depth},
                 {2.0f * postX + t, height + t, 0.3f});
  // The back net seen is a cloth strung on the frame, hanging in front of the hidden solid back net that keeps the
  // balls in: a ball reaching the back bulges it that far before it bounces, and the cloth never pushes the ball.
  auto* goalNet = root->AddComponent<::Game::Scripts::Behaviours::GoalNetBehaviour>();
  engine::GameObject* cloth =
      AddSpot(*root, "NetCloth", {0.0f, goal.GroundY + height * 0.5f, goal.LineZ + goal.Depth - kNetGive});
  cloth->AddComponent<engine::Cloth>(engine::ClothDesc{
      .width = 2.0f * goal.HalfWidth,
      .profile = {engine::Vector3(0.0f, 0.5f * height, 0.0f), engine::Vector3(0.0f, -0.5f * height, 0.0f)},
      .cellSize = kBackNetCell,
      .damping = kNetDamping});
  cloth->AddComponent<engine::ClothRenderer>(kNetStringWidth, MakeMaterial("GoalBackNet", {1.0f, 1.0f, 1.0f, 0.9f}));
  goalNet->Net = cloth;
  // The goal's floor is the field's grass, seen through the nets.
  AddHiddenSolid(*root, "GoalGround", {0.0f, goal.GroundY - 0.25f, netZ}, {2.0f * goal.HalfWidth, 0.5f, goal.Depth});

  // The trigger starts kTriggerSetBack behind the line: the keeper dives onto the line and its hands, moved late in
  // the frame, take the ball only after the frame's physics has carried it up to two steps (about 2 m) past it.
  const float triggerDepth = goal.Depth - kTriggerSetBack - 0.5f;
  engine::GameObject* trigger =
      AddSpot(*root, "GoalTrigger", {0.0f, middleY, goal.LineZ + kTriggerSetBack + 0.5f * triggerDepth});
  trigger->AddComponent<engine::BoxCollider>(engine::BoxColliderDesc{
      .size = {2.0f * goal.HalfWidth - 0.2f, height - 0.1f, triggerDepth}, .isTrigger = true});
  trigger->AddComponent<Scripts::Behaviours::GoalTrigger>();

  engine::GameObject* areaObject = AddSpot(*root, "ShootingArea", engine::Vector3(0.0f));
  auto* area = areaObject->AddComponent<Scripts::Behaviours::ShootingAreaBehaviour>();
  area->LookNormal = &AddSpot(*areaObject, "LookNormal", {0.0f, middleY, goal.LineZ})->GetTransform();
  area->Min = &AddSpot(*areaObject, "Min", {-goal.HalfWidth, goal.GroundY, goal.LineZ})->GetTransform();
  area->Max = &AddSpot(*areaObject, "Max", {goal.HalfWidth, goal.BarY, goal.LineZ})->GetTransform();
  area->TargetAreaMin =
      &AddSpot(*areaObject, "TargetAreaMin", {-goal.HalfWidth, goal.GroundY, goal.LineZ - 1.0f})->GetTransform();
  area->TargetAreaMax =
      &AddSpot(*areaObject, "TargetAreaMax", {goal.HalfWidth, goal.BarY, goal.LineZ + 1.0f})->GetTransform();
  engine::GameObject* targetRoot = AddSpot(*areaObject, "Targets", engine::Vector3(0.0f));
  for (size_t i = 0; i < targets.size(); ++i) {
    engine::GameObject* target = AddSpot(*targetRoot, "Target" + std::to_string(i), targets[i].Position.value);
    area->GoalTargets.push_back(
        target->AddComponent<Scripts::Behaviours::TargetBehaviour>(targets[i].Range, targets[i].Weight));
  }
  return area;
}

}  // namespace Game::Zintar::Content
