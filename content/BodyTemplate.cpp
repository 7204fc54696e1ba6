/*
 * Assembles a shooter body from simple shapes and wraps that assembly in a template. The builder
 * first hangs the shapes, anchors and particle systems on the root, then adds the body component
 * and points it at those pieces. The template runs the same builder on the root it is handed,
 * using its own copies of the look and the controller.
 */
#include "content/BodyTemplate.h"

#include "content/ShapeBuilder.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/ParticleSystem.h"
#include "gameplay/players/AnimationEventsBehaviour.h"
#include "gameplay/players/PlayerBodyBehaviour.h"

namespace Game::Zintar::Content {

void BuildShooterBody(engine::GameObject& root, const BodyLook& look,
                      std::shared_ptr<const engine::AnimatorController> controller) {
  root.AddComponent<engine::Animator>(std::move(controller));
  root.AddComponent<Scripts::Behaviours::AnimationEventsBehaviour>();

  // The torso takes seven tenths of the height and the head the rest, so the two add up to the
  // whole: 6 m gives 4.2 and 1.8.
  const float torso = look.Height * 0.7f;
  const float head = look.Height - torso;
  engine::GameObject* body = AddShape(root, "Torso", engine::PrimitiveMesh::Capsule, {0.0f, torso * 0.5f, 0.0f},
                                      {head, torso * 0.5f, head}, MakeMaterial("Uniform", {1.0f, 1.0f, 1.0f, 1.0f}));
  // Centred half a head above the torso, at 4.2 + 0.9 = 5.1 for a 6 m body.
  AddShape(root, "Head", engine::PrimitiveMesh::Sphere, {0.0f, torso + head * 0.5f, 0.0f}, engine::Vector3(head),
           MakeMaterial("Skin", look.Skin));
  engine::GameObject* hatAnchor = AddSpot(root, "HatAnchor", {0.0f, look.Height, 0.0f});
  engine::GameObject* effectsAnchor = AddSpot(root, "EffectsAnchor", {0.0f, torso * 0.5f, 0.0f});
  engine::GameObject* replaceable = AddSpot(root, "ReplaceableParticles", {0.0f, 0.0f, 0.0f});
  AddParticles(*replaceable, "Dust", {0.0f, 0.1f, 0.0f},
               {.duration = 1.0f, .loop = true, .startLifetime = 0.5f, .rateOverTime = 4.0f});
  engine::ParticleSystem* ballHit = AddParticles(root, "BallHit", {0.0f, 0.3f, 1.0f},
                                                 {.duration = 0.3f,
                                                  .loop = false,
                                                  .startLifetime = 0.3f,
                                                  .rateOverTime = 0.0f,
                                                  .burstCount = 12,
                                                  .playOnAwake = false});

  auto* component = root.AddComponent<::Game::Scripts::Behaviours::Players::PlayerBodyBehaviour>();
  // The head's renderer is left out of this list, as the head wears the skin material.
  component->UniformRenderers.push_back(body->GetComponent<engine::MeshRenderer>());
  component->HatParentTransform = hatAnchor;
  component->UniformSpecialEffectRoot = effectsAnchor;
  component->BallHitParticle = ballHit;
  component->ReplaceableParticleRoot = replaceable;
}

std::shared_ptr<const engine::Template> MakeBodyTemplate(const BodyLook& look,
                                                         std::shared_ptr<const engine::AnimatorController> controller) {
  // Both captures are copies, because the template can be built after the caller's look and
  // controller pointer are gone.
  return std::make_shared<const engine::Template>(
      "Body" + look.Name, [look, controller](engine::GameObject& root) { BuildShooterBody(root, look, controller); });
}

}  // namespace Game::Zintar::Content
