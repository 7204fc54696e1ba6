/*
 * Times one fixed physics step of a small football scene: ground, goal frame, goal trigger, four
 * swaying obstacles and a ball that is shot again and again. The benchmark builds the scene once
 * and runs an untimed frame to start it. After that each iteration advances the virtual clock by
 * one fixed step and runs an engine frame, in which the Sway and Shot components move their
 * objects through their fixed updates.
 */
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Sways a kinematic box from side to side, as the keeper and the obstacle pieces move.
struct Sway : engine::Component {
  explicit Sway(float phase) : phase(phase) {}
  // Offset in radians within the sine; the scene passes 0, 1, 2 and 3 so the obstacles don't move
  // in unison.
  float phase;
  float time = 0.0f;
  Vector3 origin{0.0f};
  // The centre of the sway is read once at start, so the object must be placed before its first
  // frame.
  void OnStart() override { origin = GetTransform().Position(); }
  void OnFixedUpdate() override {
    time += engine::Time::FixedDeltaTime();
    // The position is worked out from the origin and not from the last position, so errors don't
    // add up. The box swings 1.5 either side and repeats about every 3.14 seconds.
    GetTransform().SetPosition(origin + Vector3(1.5f * std::sin(2.0f * time + phase), 0.0f, 0.0f));
  }
};

// Drives the ball along a curved shot towards the goal every step and starts a new shot every second.
struct Shot : engine::Component {
  int step = 0;
  void OnFixedUpdate() override {
    auto* body = GetComponent<engine::Rigidbody>();
    // The step count goes from 0 to 49. On the fiftieth call it returns to 0 and the ball is put
    // back at the start, where t = 0 gives the same point as target and so a velocity of zero.
    if (++step == 50) {
      step = 0;
      GetTransform().SetPosition({0.0f, kBallRadius, -11.0f});
    }
    const float t = step / 50.0f;
    // At t = 0.5 the target is x 0.625, y 0.81, z -5. The height peaks at 0.83 when t = 0.6, while
    // x bends away with the square of t.
    const Vector3 target(2.5f * t * t, kBallRadius + 2.0f * t * (1.2f - t), -11.0f + 12.0f * t);
    // This is the velocity that covers the remaining distance in one fixed step, so a ball knocked
    // off its path is steered back to the curve on the next step.
    body->SetVelocity((target - GetTransform().Position()) / engine::Time::FixedDeltaTime());
  }
  static constexpr float kBallRadius = 0.11f;
};

GameObject* Box(const char* name, const Vector3& position, const Vector3& size, bool trigger = false) {
  GameObject* object = GameObject::Create(name);
  object->GetTransform().SetPosition(position);
  object->AddComponent<engine::BoxCollider>(engine::BoxColliderDesc{.size = size, .isTrigger = trigger});
  return object;
}

GameObject* Post(const char* name, const Vector3& position, float length, int direction) {
  GameObject* object = GameObject::Create(name);
  object->SetTag("Post");
  object->GetTransform().SetPosition(position);
  object->AddComponent<engine::CapsuleCollider>(engine::CapsuleColliderDesc{
      .radius = 0.06f, .height = length, .direction = direction, .material = {.bounciness = 0.6f}});
  return object;
}

void BM_PhysicsFixedStepOfAMatchScene(benchmark::State& state) {
  engine::VirtualClock clock;
  engine::Engine engine(clock);
  engine::PhysicsWorld world(engine);

  Box("Ground", {0.0f, -0.5f, 0.0f}, {60.0f, 1.0f, 60.0f});
  Post("LeftPost", {-3.66f, 1.22f, 1.0f}, 2.44f, 1);
  Post("RightPost", {3.66f, 1.22f, 1.0f}, 2.44f, 1);
  // The posts stand 7.32 apart between centres; one radius of 0.06 more at each end makes the bar
  // 7.44 long. Direction 0 lays it along x, while 1 stands the posts along y.
  Post("Bar", {0.0f, 2.44f, 1.0f}, 7.44f, 0);
  Box("GoalTrigger", {0.0f, 1.22f, 1.6f}, {7.3f, 2.4f, 1.0f}, true);
  for (int i = 0; i < 4; ++i) {
    GameObject* piece = Box("Obstacle", {-2.4f + 1.6f * i, 1.0f, -2.0f - 0.5f * i}, {0.6f, 2.0f, 0.3f});
    piece->AddComponent<engine::Rigidbody>(engine::RigidbodyDesc{.isKinematic = true});
    piece->AddComponent<Sway>(static_cast<float>(i));
  }
  GameObject* ball = GameObject::Create("Ball");
  ball->GetTransform().SetPosition({0.0f, Shot::kBallRadius, -11.0f});
  ball->AddComponent<engine::SphereCollider>(
      engine::SphereColliderDesc{.radius = Shot::kBallRadius, .material = {.bounciness = 0.8f}});
  // Gravity is off because Shot sets the whole velocity. Along z alone the ball covers 0.24 a
  // step, more than its 0.22 diameter, which is why continuous collision detection is on.
  ball->AddComponent<engine::Rigidbody>(engine::RigidbodyDesc{.mass = 0.43f, .useGravity = false, .useCcd = true});
  ball->AddComponent<Shot>();

  clock.Advance(0.02);
  engine.Frame();  // warm-up: components start and bodies are built here

  for (auto _ : state) {
    clock.Advance(0.02);  // exactly one fixed step per frame
    engine.Frame();
  }
  state.counters["colliders"] = static_cast<double>(world.ColliderCount());
  // Written by hand, so it must change together with the obstacle loop's count.
  state.counters["kinematic"] = 4;
  state.counters["subSteps"] = engine::PhysicsWorld::kSubSteps;
}

}  // namespace

BENCHMARK(BM_PhysicsFixedStepOfAMatchScene)->Unit(benchmark::kMicrosecond);
