#include "content/FieldTemplate.h"

#include <cmath>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "content/FieldData.h"
#include "content/FieldMarkings.h"
#include "content/GoalBuilder.h"
#include "content/MatchDisplayTemplates.h"
#include "content/ShapeBuilder.h"
#include "engine/core/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/render/GeneratedTexture.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "gameplay/bots/BotPlayerController.h"
#include "gameplay/cameras/FramingCameraBehaviour.h"
#include "gameplay/cameras/InGameCameraBehaviour.h"
#include "gameplay/display/InGameProfileElement.h"
#include "gameplay/field/CelebrationStageBehaviour.h"
#include "gameplay/field/FinalStageBehaviour.h"
#include "gameplay/field/GameFieldBehaviour.h"
#include "gameplay/field/PreparationStageBehaviour.h"
#include "gameplay/helpers/UniqueId.h"
#include "gameplay/keeper/GoalKeeperBehaviour.h"
#include "gameplay/players/PlayerBehaviour.h"

namespace Game::Zintar::Content {
namespace {

using Scripts::Behaviours::PlayerBehaviour;
using Scripts::Behaviours::ShootingStageBehaviour;

/// Confetti: one burst of big flakes falling for two seconds, about from over the crossbar to the grass.
constexpr engine::ParticleSystemDesc kConfetti{.duration = 2.0f,
                                               .loop = false,
                                               .startLifetime = 2.0f,
                                               .rateOverTime = 0.0f,
                                               .burstCount = 80,
                                               .playOnAwake = false,
                                               .startSpeed = 8.0f,
                                               .startSize = 1.2f};

/// The keeper's kit and gloves: a yellow and an orange no jersey of the catalogue wears.
constexpr engine::Color kKeeperKit{0.95f, 0.8f, 0.1f, 1.0f};
constexpr engine::Color kKeeperGloves{1.0f, 0.45f, 0.05f, 1.0f};
/// Where the keeper's right arm leaves its body (the left mirrors it), metres up from its feet.
constexpr engine::Vector3 kKeeperShoulder{0.8f, 5.6f, 0.0f};

/// The ground: a square of grass this many metres across, centred this far down the field.
constexpr float kGroundSize = 200.0f;
constexpr float kGroundMiddleZ = 30.0f;
/// The grass round the field: this many metres across, this far under the field's top, and this shade of the
/// field's grass.
constexpr float kRoughSize = 1000.0f;
constexpr float kRoughDrop = 0.05f;
constexpr float kRoughShade = 0.9f;
/// About how wide a mown stripe is, metres; the exact width puts a stripe edge on the goal line.
constexpr float kStripeWidth = 6.5f;
/// The sun shines down the field from high behind the shooters' left shoulders (Euler angles, degrees).
constexpr engine::Vector3 kSunAngles{55.0f, 25.0f, 0.0f};

/// Confetti colours, handed round the confetti systems in turn.
constexpr engine::Color kConfettiColours[] = {
    {1.0f, 0.85f, 0.1f, 1.0f}, {0.95f, 0.2f, 0.45f, 1.0f}, {0.2f, 0.7f, 1.0f, 1.0f}, {0.4f, 0.95f, 0.3f, 1.0f}};

/// A confetti burst at a point, falling in the colour of its turn.
engine::ParticleSystem* AddConfetti(engine::GameObject& parent, size_t turn, const engine::Vector3& position) {
  engine::ParticleSystemDesc desc = kConfetti;
  desc.startColor = kConfettiColours[turn % std::size(kConfettiColours)];
  engine::ParticleSystem* confetti = AddParticles(parent, "Confetti" + std::to_string(turn), position, desc);
  confetti->GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  return confetti;
}

/// The turn that takes +y, a capsule's length, along the direction.
engine::Quaternion TurnUpTo(const engine::Vector3& direction) {
  const engine::Vector3 up(0.0f, 1.0f, 0.0f);
  const engine::Vector3 axis = glm::cross(up, direction);
  const float sine = glm::length(axis);
  if (sine < 1e-6f) return engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
  return glm::angleAxis(std::atan2(sine, glm::dot(up, direction)), axis / sine);
}

/// The pose as seen from a parent standing at origin (unrotated).
PoseData RelativeTo(PoseData pose, const engine::Vector3& origin) {
  pose.Position.value -= origin;
  return pose;
}

engine::Transform* AddPose(engine::GameObject& parent, std::string name, const PoseData& pose) {
  return &AddSpot(parent, std::move(name), pose.Position.value, pose.Rotation.value)->GetTransform();
}

/// Camera priorities: the celebration outranks the stage views it takes over from, and the ball camera outranks
/// the celebration, so after the winning goal the view stays on the ball until the ball camera goes off.
constexpr int kStageCameraPriority = 10;
constexpr int kCelebrationCameraPriority = 20;
constexpr int kBallCameraPriority = 30;
/// Where the ball camera sits relative to the ball it follows, metres.
constexpr engine::Vector3 kBallCameraOffset{0.0f, 3.0f, -9.0f};

/// Metres kept in view round each framed target at kick-off: a shooter's and the keeper's height.
constexpr float kFramedTargetRadius = 8.0f;

/// A camera object of a stage, on or off from the start.
engine::GameObject* AddCamera(engine::GameObject& stage, const PoseData& pose, bool on, int priority) {
  engine::GameObject* camera = AddSpot(stage, "Camera", pose.Position.value, pose.Rotation.value);
  camera->AddComponent<engine::VirtualCamera>()->SetPriority(priority);
  camera->SetActive(on);
  return camera;
}

/// A shooting stage's camera: it follows the human's spot from where the pose puts it, at the configured height
/// and field of view, looking the way the pose looks.
engine::GameObject* AddFollowCamera(engine::GameObject& stage, const PoseData& pose, engine::Transform& humanSpot) {
  engine::GameObject* object = AddCamera(stage, pose, false, kStageCameraPriority);
  auto* camera = object->GetComponent<engine::VirtualCamera>();
  const engine::Vector3 offset = pose.Position.value - humanSpot.LocalPosition();
  camera->SetFollowOffset(offset);
  // Leaning toward the ball keeps the camera as far behind the shooter and as high as it stands.
  const float behind = glm::length(engine::Vector3(offset.x, 0.0f, offset.z));
  auto* rig = object->AddComponent<::Game::Scripts::Behaviours::Camera::InGameCameraBehaviour>(
      engine::Ref<engine::VirtualCamera>(camera), behind, offset.y);
  rig->SetPrimaryTarget({0.0f, &humanSpot});
  return object;
}

/// The kick-off camera: it keeps the human's shooter and the keeper in view as they walk in, at the configured
/// framing distances, looking the way the pose looks.
engine::GameObject* AddFramingCamera(engine::GameObject& stage, const PoseData& pose, engine::Transform& human,
                                     engine::Transform& keeper) {
  engine::GameObject* object = AddCamera(stage, pose, true, kStageCameraPriority);
  auto* camera = object->GetComponent<engine::VirtualCamera>();
  auto* rig = object->AddComponent<::Game::Scripts::Behaviours::Camera::FramingCameraBehaviour>(
      engine::Ref<engine::VirtualCamera>(camera));
  rig->SetPrimaryTarget({kFramedTargetRadius, &human});
  rig->SetSecondaryTarget({kFramedTargetRadius, &keeper});
  return object;
}

/// The final stage's ball camera, switched off until the human's on-target shot.
engine::VirtualCamera* AddBallCamera(engine::GameObject& stage, const PoseData& pose) {
  auto* camera =
      AddSpot(stage, "BallCamera", pose.Position.value, pose.Rotation.value)->AddComponent<engine::VirtualCamera>();
  camera->SetPriority(kBallCameraPriority);
  camera->SetFollowOffset(kBallCameraOffset);
  camera->SetEnabled(false);
  return camera;
}

Scripts::Behaviours::GoalKeeperBehaviour* BuildGoalKeeper(
    engine::GameObject& parent, std::shared_ptr<const engine::AnimatorController> controller) {
  engine::GameObject* keeper = AddSpot(parent, "GoalKeeper", engine::Vector3(0.0f));
  engine::GameObject* body = AddSpot(*keeper, "Body", engine::Vector3(0.0f));
  auto* animator = body->AddComponent<engine::Animator>(std::move(controller));
  AddShape(*body, "Torso", engine::PrimitiveMesh::Capsule, {0.0f, 3.5f, 0.0f}, {2.2f, 3.5f, 2.2f},
           MakeMaterial("KeeperKit", kKeeperKit));
  AddShape(*body, "Head", engine::PrimitiveMesh::Sphere, {0.0f, 7.8f, 0.0f}, engine::Vector3(1.6f),
           MakeMaterial("KeeperSkin", {0.9f, 0.72f, 0.55f, 1.0f}));
  // A dive lands the keeper 4 m under a low or middle aim: hands at that height hold the ball where it was aimed,
  // below the crossbar, whose touch would count as a bounce and let the ball go.
  engine::GameObject* leftHand = AddSpot(*body, "LeftHandBallKeep", {-2.2f, 4.0f, 0.6f});
  engine::GameObject* rightHand = AddSpot(*body, "RightHandBallKeep", {2.2f, 4.0f, 0.6f});
  auto kit = MakeMaterial("KeeperSleeves", kKeeperKit);
  auto gloves = MakeMaterial("KeeperGloves", kKeeperGloves);
  for (engine::GameObject* hand : {leftHand, rightHand}) {
    const engine::Vector3 handAt = hand->GetTransform().LocalPosition();
    const engine::Vector3 shoulder{handAt.x < 0.0f ? -kKeeperShoulder.x : kKeeperShoulder.x, kKeeperShoulder.y, 0.0f};
    const engine::Vector3 reach = handAt - shoulder;
    engine::GameObject* arm = AddShape(*body, handAt.x < 0.0f ? "LeftArm" : "RightArm", engine::PrimitiveMesh::Capsule,
                                       shoulder + 0.5f * reach, {0.6f, 0.5f * glm::length(reach), 0.6f}, kit);
    arm->GetTransform().SetLocalRotation(TurnUpTo(reach));
    AddShape(*hand, "Glove", engine::PrimitiveMesh::Sphere, engine::Vector3(0.0f), engine::Vector3(1.1f), gloves);
  }
  engine::GameObject* handsMiddle = AddSpot(*body, "StayStageHandsMiddlePoint", {0.0f, 5.0f, 0.6f});
  auto* behaviour = keeper->AddComponent<Scripts::Behaviours::GoalKeeperBehaviour>();
  behaviour->KeeperAnimator = animator;
  behaviour->LeftHandBallKeepTransform = &leftHand->GetTransform();
  behaviour->RightHandBallKeepTransform = &rightHand->GetTransform();
  behaviour->StayStageHandsMiddlePoint = &handsMiddle->GetTransform();
  return behaviour;
}

void BuildField(engine::GameObject& root, const FieldData& field, const GoalData& goal,
                std::shared_ptr<const engine::AnimatorController> keeperController) {
  engine::RenderSettings::SetSkyboxColor(field.Sky.value);
  engine::GameObject* sun = AddSpot(root, "Sun", engine::Vector3(0.0f), kSunAngles);
  sun->AddComponent<engine::Light>(engine::LightDesc{.intensity = engine::RenderSettings::kSunIntensity});

  auto grass = MakeMaterial("Grass" + field.Name, field.Grass.value);
  grass->textureName = engine::GeneratedTexture::kMownStripesTexture;
  // The top face's u runs along z: one repeat is a pair of stripes, and a stripe edge falls on the goal line.
  const float groundFront = kGroundMiddleZ - 0.5f * kGroundSize;
  const float stripeWidth = (goal.LineZ - groundFront) / std::round((goal.LineZ - groundFront) / kStripeWidth);
  grass->textureTiling = {kGroundSize / (2.0f * stripeWidth), 1.0f};
  engine::GameObject* ground =
      AddShape(root, "Ground", engine::PrimitiveMesh::Cube, {0.0f, goal.GroundY - 0.5f, kGroundMiddleZ},
               {kGroundSize, 1.0f, kGroundSize}, std::move(grass));
  ground->SetLayer(engine::Layers::NameToLayer("Field"));
  ground->AddComponent<engine::BoxCollider>();
  // Unmown grass out to the horizon, a shade of the stripes' average, just under the field: drawing only.
  engine::Color rough = field.Grass.value;
  for (float* channel : {&rough.r, &rough.g, &rough.b}) *channel *= kRoughShade;
  AddShape(root, "Rough", engine::PrimitiveMesh::Cube, {0.0f, goal.GroundY - 0.5f - kRoughDrop, kGroundMiddleZ},
           {kRoughSize, 1.0f, kRoughSize}, MakeMaterial("Rough" + field.Name, rough));
  AddFieldMarkings(root, field, goal);
  BuildGoal(root, goal, field.GoalTargets);
  Scripts::Behaviours::GoalKeeperBehaviour* keeper = BuildGoalKeeper(root, std::move(keeperController));

  engine::GameObject* shooterRoot = AddSpot(root, "Shooters", engine::Vector3(0.0f));
  std::vector<PlayerBehaviour*> shooters;
  for (const ShooterData& data : field.Shooters) {
    auto* shooter = AddSpot(*shooterRoot, data.Name, engine::Vector3(0.0f))->AddComponent<PlayerBehaviour>();
    shooter->RibbonTrailMaterial = MakeMaterial("Ribbon" + data.Name, data.Trail.value);
    shooter->TrailRendererMaterial = MakeMaterial("Trail" + data.Name, data.Trail.value);
    shooter->ProfileElement = &AddShooterLabel(shooter->GetGameObject());
    shooters.push_back(shooter);
  }
  for (PlayerBehaviour* shooter : shooters) keeper->Players.emplace_back(shooter);
  PlayerBehaviour* human = shooters[static_cast<size_t>(field.PlayerPlacementIndex)];
  std::vector<PlayerBehaviour*> bots;
  for (PlayerBehaviour* shooter : shooters)
    if (shooter != human) bots.push_back(shooter);

  const KickOffData& kickOff = field.KickOff;
  engine::GameObject* kickOffObject = AddSpot(root, "KickOff", engine::Vector3(0.0f));
  auto* preparation = kickOffObject->AddComponent<Scripts::Behaviours::PreparationStageBehaviour>();
  preparation->StageCameraObject =
      AddFramingCamera(*kickOffObject, kickOff.Camera, human->GetTransform(), keeper->GetTransform());
  preparation->GoalKeeper = keeper;
  preparation->LeftBot = bots[0];
  preparation->Player = human;
  preparation->RightBot = bots[1];
  preparation->LeftBotInitialPosition = AddPose(*kickOffObject, "LeftBotInitial", kickOff.LeftBot.Initial);
  preparation->LeftBotPreparedPosition = AddPose(*kickOffObject, "LeftBotPrepared", kickOff.LeftBot.Prepared);
  preparation->PlayerInitialPosition = AddPose(*kickOffObject, "PlayerInitial", kickOff.Player.Initial);
  preparation->PlayerPreparedPosition = AddPose(*kickOffObject, "PlayerPrepared", kickOff.Player.Prepared);
  preparation->PlayerBallPosition = &AddSpot(*kickOffObject, "PlayerBall", kickOff.PlayerBall.value)->GetTransform();
  preparation->RightBotInitialPosition = AddPose(*kickOffObject, "RightBotInitial", kickOff.RightBot.Initial);
  preparation->RightBotPreparedPosition = AddPose(*kickOffObject, "RightBotPrepared", kickOff.RightBot.Prepared);
  preparation->GoalKeeperInitialPosition = AddPose(*kickOffObject, "GoalKeeperInitial", kickOff.GoalKeeper.Initial);
  preparation->GoalKeeperPreparedPosition = AddPose(*kickOffObject, "GoalKeeperPrepared", kickOff.GoalKeeper.Prepared);
  preparation->PreparationTime = kickOff.PreparationTime;

  engine::GameObject* stageRoot = AddSpot(root, "Stages", engine::Vector3(0.0f));
  std::vector<engine::Ref<ShootingStageBehaviour>> stages;
  for (const StageData& data : field.Stages) {
    // The stage stands on the human's spot: the touch aiming scales a swipe by the stage's distance to the goal.
    const engine::Vector3 origin = data.Placements[static_cast<size_t>(field.PlayerPlacementIndex)].Spot.Position.value;
    engine::GameObject* stageObject = AddSpot(*stageRoot, data.Name, origin);
    ShootingStageBehaviour* stage = data.Final ? stageObject->AddComponent<Scripts::Behaviours::FinalStageBehaviour>()
                                               : stageObject->AddComponent<ShootingStageBehaviour>();
    stage->PlayerPlacementIndex = field.PlayerPlacementIndex;
    stage->MinElevation = data.MinElevation;
    engine::Transform* humanSpot = nullptr;
    for (size_t i = 0; i < data.Placements.size(); ++i) {
      const std::string index = std::to_string(i);
      engine::Transform* spot = AddPose(*stageObject, "Spot" + index, RelativeTo(data.Placements[i].Spot, origin));
      if (i == static_cast<size_t>(field.PlayerPlacementIndex)) humanSpot = spot;
      stage->ShooterPlacements.emplace_back(
          shooters[i], spot,
          &AddSpot(*stageObject, "Ball" + index, data.Placements[i].Ball.value - origin)->GetTransform());
    }
    const PoseData camera = RelativeTo(data.Camera, origin);
    stage->StageCameraObject = AddFollowCamera(*stageObject, camera, *humanSpot);
    if (auto* finalStage = dynamic_cast<Scripts::Behaviours::FinalStageBehaviour*>(stage))
      finalStage->BallFollowCamera = AddBallCamera(*stageObject, camera);
    stages.push_back(stage);
  }

  engine::GameObject* celebrationObject = AddSpot(root, "Celebration", engine::Vector3(0.0f));
  auto* celebration = celebrationObject->AddComponent<Scripts::Behaviours::CelebrationStageBehaviour>();
  celebration->StageCameraObject =
      AddCamera(*celebrationObject, field.Celebration.Camera, false, kCelebrationCameraPriority);
  for (size_t i = 0; i < field.Celebration.Confetti.size(); ++i)
    celebration->CelebrationParticles.push_back(
        AddConfetti(*celebrationObject, i, field.Celebration.Confetti[i].value));

  engine::GameObject* botTargets = AddSpot(root, "BotTargets", engine::Vector3(0.0f));
  using AimList = std::vector<engine::Ref<engine::Transform>>;
  AimList inGoal, post, out;
  const std::tuple<const char*, const std::vector<Vec3>*, AimList*> aimLists[] = {
      {"InGoal", &field.BotTargets.InGoal, &inGoal}, {"Post", &field.BotTargets.Post, &post},
      {"Out", &field.BotTargets.Out, &out}};
  for (const auto& [name, points, targets] : aimLists) {
    engine::GameObject* list = AddSpot(*botTargets, name, engine::Vector3(0.0f));
    for (size_t i = 0; i < points->size(); ++i)
      targets->push_back(&AddSpot(*list, "Target" + std::to_string(i), (*points)[i].value)->GetTransform());
  }
  for (size_t i = 0; i < bots.size(); ++i) {
    auto* controller = AddSpot(root, "BotController" + std::to_string(i), engine::Vector3(0.0f))
                           ->AddComponent<Scripts::Controllers::BotPlayerController>();
    controller->BotPlayer = bots[i];
    controller->InGoalTargets = inGoal;
    controller->PostTargets = post;
    controller->OutTargets = out;
  }

  auto* component = root.AddComponent<::Game::Scripts::Behaviours::Field::GameFieldBehaviour>();
  component->PlayerShooter = human;
  component->BotShooters.assign(bots.begin(), bots.end());
  component->ShootingStages = std::move(stages);
  component->Preparation = preparation;
  component->Celebration = celebration;
  component->ObstacleMount = AddSpot(root, "ObstacleRoot", field.ObstacleRoot.value);
  component->Sky = MakeMaterial("Sky" + field.Name, field.Sky.value);
  engine::GameObject* confettiRoot = AddSpot(root, "Confetti", engine::Vector3(0.0f));
  for (size_t i = 0; i < field.Confetti.size(); ++i)
    component->ConfettiParticles.push_back(AddConfetti(*confettiRoot, i, field.Confetti[i].value));
  root.AddComponent<Scripts::Behaviours::UniqueId>(field.Id);
}

}  // namespace

std::shared_ptr<const engine::Template> MakeFieldTemplate(
    const FieldData& field, const GoalData& goal, std::shared_ptr<const engine::AnimatorController> keeperController) {
  return std::make_shared<const engine::Template>(
      "Field" + field.Name,
      [field, goal, keeperController](engine::GameObject& root) { BuildField(root, field, goal, keeperController); });
}

}  // namespace Game::Zintar::Content
