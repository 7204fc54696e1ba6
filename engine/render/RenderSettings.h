#pragma once

#include "engine/base/Color.h"

namespace engine {

/// How the whole scene looks, whatever the camera: the sky behind everything and the light that reaches
/// every face.
class RenderSettings {
 public:
  /// The intensity of a sun that, over the default ambient light, lights a face turned fully to it at exactly
  /// its colour.
  static constexpr float kSunIntensity = 0.55f;
  /// The colour every frame starts from, seen wherever no mesh is drawn; a clear sky blue by default.
  static Color SkyboxColor() { return skyboxColor_; }
  static void SetSkyboxColor(Color color) { skyboxColor_ = color; }
  /// Light every face gets, lit or not (alpha ignored); by default the grey that a white main light of
  /// kSunIntensity tops up to full light on a face turned to it.
  static Color AmbientLight() { return ambientLight_; }
  static void SetAmbientLight(Color color) { ambientLight_ = color; }

 private:
  static inline Color skyboxColor_{0.53f, 0.76f, 0.96f, 1.0f};
  static inline Color ambientLight_{1.0f - kSunIntensity, 1.0f - kSunIntensity, 1.0f - kSunIntensity, 1.0f};
};

}  // namespace engine
