#include "content/ItemTemplates.h"

#include "content/ShapeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/ParticleSystem.h"

namespace Game::Zintar::Content {

std::shared_ptr<const engine::Template> MakeHatTemplate(const std::string& name, const engine::Color& colour) {
  return std::make_shared<const engine::Template>("Hat" + name, [name, colour](engine::GameObject& root) {
    AddShape(root, "Model", engine::PrimitiveMesh::Cylinder, {0.0f, 0.3f, 0.0f}, {1.6f, 0.3f, 1.6f},
             MakeMaterial("Hat" + name, colour));
  });
}

std::shared_ptr<const engine::Template> MakeSetEffectTemplate(const std::string& name, const engine::Color& colour) {
  return std::make_shared<const engine::Template>("SetEffect" + name, [name, colour](engine::GameObject& root) {
    engine::Color glow = colour;
    glow.a = 0.35f;
    AddShape(root, "Glow", engine::PrimitiveMesh::Sphere, engine::Vector3(0.0f), engine::Vector3(4.0f),
             MakeMaterial("SetGlow" + name, glow));
    AddParticles(root, "Sparkles", engine::Vector3(0.0f),
                 {.duration = 2.0f, .loop = true, .startLifetime = 1.0f, .rateOverTime = 12.0f});
  });
}

}  // namespace Game::Zintar::Content
