/*
 * Puts simple scene objects together in code: AddSpot creates and places the child, and AddShape
 * and AddParticles add a mesh renderer or a particle system to it.
 */
#include "content/ShapeBuilder.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"

namespace Game::Zintar::Content {

// Each call makes a new material; shapes that should share one are given the same pointer.
std::shared_ptr<engine::Material> MakeMaterial(std::string name, const engine::Color& colour) {
  auto material = std::make_shared<engine::Material>();
  material->name = std::move(name);
  material->color = colour;
  return material;
}

engine::GameObject* AddShape(engine::GameObject& parent, std::string name, engine::PrimitiveMesh mesh,
                             const engine::Vector3& localPosition, const engine::Vector3& size,
                             std::shared_ptr<engine::Material> material) {
  engine::GameObject* shape = AddSpot(parent, std::move(name), localPosition);
  // The size is the object's local scale, so it multiplies the mesh's own dimensions.
  shape->GetTransform().SetLocalScale(size);
  shape->AddComponent<engine::MeshRenderer>(mesh, std::move(material));
  return shape;
}

// Position and angles are relative to the parent, so moving the parent carries the spot along.
engine::GameObject* AddSpot(engine::GameObject& parent, std::string name, const engine::Vector3& localPosition,
                            const engine::Vector3& localEulerAngles) {
  engine::GameObject* spot = engine::GameObject::Create(std::move(name), &parent);
  spot->GetTransform().SetLocalPosition(localPosition);
  spot->GetTransform().SetLocalEulerAngles(localEulerAngles);
  return spot;
}

engine::ParticleSystem* AddParticles(engine::GameObject& parent, std::string name, const engine::Vector3& localPosition,
                                     const engine::ParticleSystemDesc& desc) {
  // The angles are left at their default of zero, so the system is turned as its parent is.
  return AddSpot(parent, std::move(name), localPosition)->AddComponent<engine::ParticleSystem>(desc);
}

}  // namespace Game::Zintar::Content
