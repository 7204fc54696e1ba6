#include "engine/render/Renderer.h"

namespace engine {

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

}  // namespace engine
