/*
 * Builds the templates for the ball and for the effects it uses: a trail and two particle bursts.
 * MakeBallParts makes the effect templates once, and MakeBallTemplate can then be called for each
 * look with the same parts. A template holds a function that adds components to a root object, so
 * the components are made when that function runs and not when the template is created.
 */
#include "content/BallTemplate.h"

#include "content/ShapeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/GeneratedTexture.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "gameplay/ball/BallBehaviour.h"
#include "gameplay/ball/BallTrailBehaviour.h"
#include "gameplay/helpers/RecyclingParticleBehaviour.h"

namespace Game::Zintar::Content {
namespace {

/// A pooled burst that returns itself to the pool once it has died out.
std::shared_ptr<const engine::Template> MakeBurst(const std::string& name, int particles) {
  // particles is captured by value because the function can run long after MakeBurst has returned.
  return std::make_shared<const engine::Template>(name, [particles](engine::GameObject& root) {
    // The rate over time is zero, so all the particles come from the single burst. playOnAwake is
    // off, so the burst has to be started by whoever takes it.
    root.AddComponent<engine::ParticleSystem>(engine::ParticleSystemDesc{.duration = 0.5f,
                                                                         .loop = false,
                                                                         .startLifetime = 0.5f,
                                                                         .rateOverTime = 0.0f,
                                                                         .burstCount = particles,
                                                                         .playOnAwake = false});
    root.AddComponent<Scripts::Behaviours::RecyclingParticleBehaviour>();
  });
}

}  // namespace

BallParts MakeBallParts() {
  BallParts parts;
  parts.Trail = std::make_shared<const engine::Template>("BallTrail", [](engine::GameObject& root) {
    // A broad short glow right behind the ball, and a thin ribbon drawing the last second of its path.
    auto* trail = root.AddComponent<engine::TrailRenderer>();
    trail->SetTime(0.4f);
    trail->SetStartWidth(0.9f);
    trail->SetEndWidth(0.2f);
    auto* ribbon = root.AddComponent<engine::TrailRenderer>();
    ribbon->SetTime(1.0f);
    ribbon->SetStartWidth(0.35f);
    ribbon->SetEndWidth(0.05f);
    auto* behaviour = root.AddComponent<Scripts::Behaviours::BallTrailBehaviour>();
    behaviour->Trail = trail;
    behaviour->RibbonTrail = ribbon;
  });
  parts.PostHit = MakeBurst("PostHitSparks", 16);
  parts.Destroy = MakeBurst("BallPuff", 24);
  return parts;
}

// The caller must keep parts' templates alive for as long as this template or balls made from it
// are in use: only plain pointers to them are captured. The look is copied, so it may go away.
std::shared_ptr<const engine::Template> MakeBallTemplate(const BallLook& look, const BallParts& parts) {
  const engine::Template* trail = parts.Trail.get();
  const engine::Template* postHit = parts.PostHit.get();
  const engine::Template* destroy = parts.Destroy.get();
  return std::make_shared<const engine::Template>("Ball" + look.Name, [look, trail, postHit,
                                                                       destroy](engine::GameObject& root) {
    root.SetLayer(engine::Layers::NameToLayer("Ball"));
    // Made inside the function, so each ball gets its own material, and a change to one does not
    // show on the others. A look named "Red" gives "BallRed".
    auto hide = MakeMaterial("Ball" + look.Name, look.Colour);
    hide->textureName = engine::GeneratedTexture::kBallPatchesTexture;
    root.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Sphere, std::move(hide));
    auto* collider = root.AddComponent<engine::SphereCollider>(
        engine::SphereColliderDesc{.radius = 0.5f, .material = {.bounciness = 0.6f, .friction = 0.4f}});
    // Gravity is off, so the physics engine does not pull the ball down by itself. Continuous
    // collision detection keeps a fast ball from passing through a thin collider between two
    // steps.
    auto* body =
        root.AddComponent<engine::Rigidbody>(engine::RigidbodyDesc{.mass = 0.43f, .useGravity = false, .useCcd = true});
    auto* ball = root.AddComponent<Scripts::Behaviours::BallBehaviour>();
    // The behaviour gets direct pointers to the collider and body of its own object, which is why
    // both are added before it.
    ball->ProjectileCollider = collider;
    ball->Rigid = body;
    ball->Speed = look.Speed;
    ball->TrailObject = trail;
    ball->PostHitParticle = postHit;
    ball->BallDestroyParticle = destroy;
  });
}

}  // namespace Game::Zintar::Content
