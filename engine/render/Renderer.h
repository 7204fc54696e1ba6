#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

/// Base of the components the renderer draws. A renderer draws while it is active and enabled, with its
/// material: the shared one, until GetMaterial() gives it a copy of its own.
class Renderer : public Component {
 public:
  /// The material this renderer draws with, possibly shared with others; null draws the default material.
  const std::shared_ptr<Material>& SharedMaterial() const { return material_; }
  /// Draws with this material, shared with whoever else holds it.
  void SetSharedMaterial(std::shared_ptr<Material> material);
  /// This renderer's own material: the first call replaces the shared one with a copy (or a default material),
  /// so changes made through it show on this renderer only.
  Material& GetMaterial();

  /// Renderers active and enabled now, in the order they were enabled; valid until one is enabled or disabled.
  static const std::vector<Renderer*>& AllEnabled();

 protected:
  Renderer() = default;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<Material> material_;
  bool ownsMaterial_ = false;
};

}  // namespace engine
