#pragma once

#include "engine/base/Color.h"

namespace engine {

/// How the whole scene looks, whatever the camera: the sky behind everything and the light that reaches
/// every face.
class RenderSettings {
 public:
  /// The colour every frame starts from, seen wherever no mesh is drawn; a dusk blue by default.
  static Color SkyboxColor() { return skyboxColor_; }
  static void SetSkyboxColor(Color color) { skyboxColor_ = color; }
  /// Light every face gets, lit or not (alpha ignored); a dark grey by default.
  static Color AmbientLight() { return ambientLight_; }
  static void SetAmbientLight(Color color) { ambientLight_ = color; }

 private:
  static inline Color skyboxColor_{0.19f, 0.30f, 0.47f, 1.0f};
  static inline Color ambientLight_{0.2f, 0.2f, 0.2f, 1.0f};
};

}  // namespace engine
