#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Renderer;
class TrailRenderer;
}  // namespace engine

namespace Game::Zintar::Scripts::Behaviours {

/// The switch on a ball's trail object. The ball shows only the engine's trail renderer: the GPU ribbon trail is
/// kept off whatever is asked. Each time the object is enabled the trail starts without the points of an earlier
/// flight.
class BallTrailBehaviour final : public engine::Component {
 public:
  /// The GPU ribbon trail; the engine has no such renderer, so any renderer stands for it. Always off.
  engine::Ref<engine::Renderer> RibbonTrail;
  /// The engine's trail renderer.
  engine::Ref<engine::TrailRenderer> Trail;

  /// Switches the trail renderer on or off, and the ribbon trail off.
  void SetRendererState(bool state);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Game::Zintar::Scripts::Behaviours
