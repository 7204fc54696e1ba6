/*
 * Wraps two build functions as shared templates, one for a hat and one for a full-set effect. Each
 * function fills a root object with shapes or particles whose names and materials come from the
 * name and colour passed in. The effect also gives its root a behaviour holding pointers to its
 * menu and match branches.
 */
#include "content/ItemTemplates.h"

#include "content/ShapeBuilder.h"
#include "economy/UniformSpecialEffectBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/ParticleSystem.h"

namespace Game::Zintar::Content {

std::shared_ptr<const engine::Template> MakeHatTemplate(const std::string& name, const engine::Color& colour) {
  // Name and colour are captured by value because the template outlives this call and references
  // would dangle.
  return std::make_shared<const engine::Template>("Hat" + name, [name, colour](engine::GameObject& root) {
    AddShape(root, "Model", engine::PrimitiveMesh::Cylinder, {0.0f, 0.3f, 0.0f}, {1.6f, 0.3f, 1.6f},
             MakeMaterial("Hat" + name, colour));
  });
}

std::shared_ptr<const engine::Template> MakeSetEffectTemplate(const std::string& name, const engine::Color& colour) {
  return std::make_shared<const engine::Template>("SetEffect" + name, [name, colour](engine::GameObject& root) {
    // On the menus the full set shows off in a glow; in a match only its sparkles, so the aim stays clear.
    engine::GameObject* menu = engine::GameObject::Create("MenuEffect", &root);
    // The captured colour is const here, so a copy takes the new alpha, which replaces the
    // caller's.
    engine::Color glow = colour;
    glow.a = 0.35f;
    AddShape(*menu, "Glow", engine::PrimitiveMesh::Sphere, engine::Vector3(0.0f), engine::Vector3(4.0f),
             MakeMaterial("SetGlow" + name, glow));
    const engine::ParticleSystemDesc sparkles{.duration = 2.0f, .loop = true, .startLifetime = 1.0f, .rateOverTime = 12.0f};
    AddParticles(*menu, "Sparkles", engine::Vector3(0.0f), sparkles);
    engine::GameObject* match = engine::GameObject::Create("InGameEffect", &root);
    AddParticles(*match, "Sparkles", engine::Vector3(0.0f), sparkles);
    auto* effects = root.AddComponent<::Game::Scripts::Behaviours::UniformSpecialEffectBehaviour>();
    // Both branches must exist before they are handed over; neither is deactivated here.
    effects->MenuEffect = menu;
    effects->InGameEffect = match;
  });
}

}  // namespace Game::Zintar::Content
