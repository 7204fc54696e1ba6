#pragma once

#include <memory>
#include <string>

#include "engine/base/Color.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
class GameObject;
class ParticleSystem;
struct Material;
struct ParticleSystemDesc;
}  // namespace engine

namespace Game::Zintar::Content {

/// A plain material of one colour, named for what it colours.
std::shared_ptr<engine::Material> MakeMaterial(std::string name, const engine::Color& colour);

/// A child object at a local position (metres) with a built-in mesh scaled to size, drawn in the material.
engine::GameObject* AddShape(engine::GameObject& parent, std::string name, engine::PrimitiveMesh mesh,
                             const engine::Vector3& localPosition, const engine::Vector3& size,
                             std::shared_ptr<engine::Material> material);

/// An empty child object at a local position (metres) and local Euler angles (degrees).
engine::GameObject* AddSpot(engine::GameObject& parent, std::string name, const engine::Vector3& localPosition,
                            const engine::Vector3& localEulerAngles = engine::Vector3(0.0f));

/// A child object carrying a particle system.
engine::ParticleSystem* AddParticles(engine::GameObject& parent, std::string name, const engine::Vector3& localPosition,
                                     const engine::ParticleSystemDesc& desc);

}  // namespace Game::Zintar::Content
