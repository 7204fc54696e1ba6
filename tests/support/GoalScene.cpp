#include "tests/support/GoalScene.h"

#include <memory>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "gameplay/ball/BallBehaviour.h"
#include "gameplay/ball/BallTrailBehaviour.h"
#include "gameplay/ball/GoalTrigger.h"
#include "gameplay/helpers/RecyclingParticleBehaviour.h"

namespace testing_support {
namespace {

using Game::Zintar::Scripts::Behaviours::BallBehaviour;
using Game::Zintar::Scripts::Behaviours::BallTrailBehaviour;
using Game::Zintar::Scripts::Behaviours::GoalTrigger;
using Game::Zintar::Scripts::Behaviours::RecyclingParticleBehaviour;

void BuildBurst(engine::GameObject& root) {
  root.AddComponent<engine::ParticleSystem>(engine::ParticleSystemDesc{
      .duration = 0.1f, .loop = false, .startLifetime = 0.2f, .rateOverTime = 0.0f, .burstCount = 8});
  root.AddComponent<RecyclingParticleBehaviour>();
}

engine::GameObject* MakePost(const std::string& name, const engine::Vector3& centre, const engine::Vector3& size) {
  engine::GameObject* post = engine::GameObject::Create(name);
  post->SetTag("Post");
  post->GetTransform().SetPosition(centre);
  post->AddComponent<engine::BoxCollider>(engine::BoxColliderDesc{.size = size, .material = {.bounciness = 0.8f}});
  return post;
}

}  // namespace

BallTemplates::BallTemplates()
    : trail("BallTrail",
            [](engine::GameObject& root) {
              auto* behaviour = root.AddComponent<BallTrailBehaviour>();
              behaviour->Trail = root.AddComponent<engine::TrailRenderer>();
              behaviour->RibbonTrail = root.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Quad);
            }),
      postHit("PostHit", BuildBurst),
      ballDestroy("BallDestroy", BuildBurst),
      ball("Ball", [this](engine::GameObject& root) {
        root.SetLayer(engine::Layers::NameToLayer("Ball"));
        auto* collider = root.AddComponent<engine::SphereCollider>(
            engine::SphereColliderDesc{.radius = GoalScene::kBallRadius, .material = {.bounciness = 0.6f}});
        auto* body = root.AddComponent<engine::Rigidbody>(engine::RigidbodyDesc{.mass = 0.43f});
        auto* behaviour = root.AddComponent<BallBehaviour>();
        behaviour->ProjectileCollider = collider;
        behaviour->Rigid = body;
        behaviour->Speed = 20.0f;
        behaviour->TrailObject = &trail;
        behaviour->PostHitParticle = &postHit;
        behaviour->BallDestroyParticle = &ballDestroy;
      }) {}

GoalScene::GoalScene(const BallTemplates& templates) : templates_(templates) {
  engine::GameObject* field = engine::GameObject::Create("Ground");
  field->SetLayer(engine::Layers::NameToLayer("Field"));
  field->GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
  field->AddComponent<engine::BoxCollider>(engine::BoxColliderDesc{.size = {80.0f, 1.0f, 120.0f}});
  ground = field;

  const float postHeight = kBarHeight + kPostThickness * 0.5f;
  const engine::Vector3 postSize(kPostThickness, postHeight, kPostThickness);
  leftPost = MakePost("LeftPost", {-kPostX, postHeight * 0.5f, kGoalLineZ}, postSize);
  rightPost = MakePost("RightPost", {kPostX, postHeight * 0.5f, kGoalLineZ}, postSize);
  crossbar = MakePost("Crossbar", {0.0f, kBarHeight, kGoalLineZ}, {2.0f * kPostX, kPostThickness, kPostThickness});

  // Inside the goal mouth, from just behind the line.
  const float inner = kPostX - kPostThickness * 0.5f;
  const float depth = 2.0f;
  engine::GameObject* trigger = engine::GameObject::Create("GoalTrigger");
  trigger->GetTransform().SetPosition({0.0f, (kBarHeight - kPostThickness * 0.5f) * 0.5f,
                                       kGoalLineZ + kPostThickness * 0.5f + depth * 0.5f});
  trigger->AddComponent<engine::BoxCollider>(engine::BoxColliderDesc{
      .size = {2.0f * inner, kBarHeight - kPostThickness * 0.5f, depth}, .isTrigger = true});
  trigger->AddComponent<GoalTrigger>();
  goalTrigger = trigger;
}

BallBehaviour* GoalScene::MakeBall(const engine::Vector3& position, float speed) {
  engine::GameObject* object = templates_.ball.Instantiate();
  object->GetTransform().SetPosition(position);
  auto* ball = object->GetComponent<BallBehaviour>();
  ball->Speed = speed;
  return ball;
}

}  // namespace testing_support
