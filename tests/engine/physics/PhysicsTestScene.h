#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

/// A ball's radius in the tests, metres.
inline constexpr float kBallRadius = 0.11f;

/// A 40 × 1 × 40 m box whose top face is at y = 0.
inline engine::GameObject* MakeGround(const std::string& name = "Ground", float bounciness = 0.0f) {
  engine::GameObject* ground = engine::GameObject::Create(name);
  ground->GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
  ground->AddComponent<engine::BoxCollider>(
      engine::BoxColliderDesc{.size = {40.0f, 1.0f, 40.0f}, .material = {.bounciness = bounciness}});
  return ground;
}

/// A dynamic ball at the position.
inline engine::GameObject* MakeBall(const engine::Vector3& position, engine::RigidbodyDesc body = {},
                                    float bounciness = 0.0f, const std::string& name = "Ball") {
  engine::GameObject* ball = engine::GameObject::Create(name);
  ball->GetTransform().SetPosition(position);
  ball->AddComponent<engine::SphereCollider>(
      engine::SphereColliderDesc{.radius = kBallRadius, .material = {.bounciness = bounciness}});
  ball->AddComponent<engine::Rigidbody>(body);
  return ball;
}

/// Writes each physics callback it receives as "owner.Kind:other" into a shared log, and keeps the collisions.
class ContactRecorder : public engine::Component {
 public:
  ContactRecorder(std::string owner, std::vector<std::string>& log) : owner_(std::move(owner)), log_(log) {}

  std::vector<engine::Collision> collisions;
  std::function<void(const engine::Collision&)> onEnter;

 protected:
  void OnCollisionEnter(const engine::Collision& collision) override {
    Record("Enter", collision);
    if (onEnter) onEnter(collision);
  }
  void OnCollisionStay(const engine::Collision& collision) override { Record("Stay", collision); }
  void OnCollisionExit(const engine::Collision& collision) override { Record("Exit", collision); }
  void OnTriggerEnter(engine::Collider& other) override {
    log_.push_back(owner_ + ".TriggerEnter:" + other.GetGameObject().Name());
  }
  void OnTriggerExit(engine::Collider& other) override {
    log_.push_back(owner_ + ".TriggerExit:" + other.GetGameObject().Name());
  }

 private:
  void Record(const char* kind, const engine::Collision& collision) {
    log_.push_back(owner_ + "." + kind + ":" + collision.GetGameObject()->Name());
    collisions.push_back(collision);
  }

  std::string owner_;
  std::vector<std::string>& log_;
};

}  // namespace physics_test
