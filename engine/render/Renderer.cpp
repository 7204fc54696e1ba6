#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {
namespace {

// Each renderer joins in its OnEnable and leaves in its OnDisable, so the list never holds a dead one.
std::vector<Renderer*>& EnabledRenderers() {
  static std::vector<Renderer*> renderers;
  return renderers;
}

}  // namespace

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  material_ = std::move(material);
  ownsMaterial_ = false;
}

Material& Renderer::GetMaterial() {
  if (!ownsMaterial_) {
    material_ = std::make_shared<Material>(material_ != nullptr ? *material_ : Material{});
    ownsMaterial_ = true;
  }
  return *material_;
}

const std::vector<Renderer*>& Renderer::AllEnabled() { return EnabledRenderers(); }

void Renderer::OnEnable() {
  Component::OnEnable();
  EnabledRenderers().push_back(this);
}

void Renderer::OnDisable() {
  Component::OnDisable();
  std::erase(EnabledRenderers(), this);
}

}  // namespace engine
