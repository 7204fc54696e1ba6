#pragma once

#include "engine/base/Color.h"
#include "engine/core/Component.h"

namespace engine {

/// Which shadows a light casts.
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

/// Creation parameters of a light.
struct LightDesc {
  Color color{1.0f, 1.0f, 1.0f, 1.0f};  ///< its alpha is ignored
  float intensity = 1.0f;               ///< multiplier of the colour; 1 lights a face turned to it fully
  LightShadows shadows = LightShadows::None;  ///< the shadows it asks for
};

/// A directional light, like the sun: it shines along its Transform's forward (+z) everywhere in the scene.
/// The scene is lit by one light, the first enabled one; faces turned away from it get only the ambient light.
class Light final : public Component {
 public:
  Light() = default;
  explicit Light(const LightDesc& desc) : desc_(desc) {}

  /// The light's colour; white by default.
  Color GetColor() const { return desc_.color; }
  void SetColor(Color color) { desc_.color = color; }
  /// Multiplier of the colour, at least 0; 1 by default.
  float Intensity() const { return desc_.intensity; }
  void SetIntensity(float intensity);
  /// The shadows the light casts, kept as set; the renderers draw no shadows yet.
  LightShadows Shadows() const { return desc_.shadows; }
  void SetShadows(LightShadows shadows) { desc_.shadows = shadows; }

  /// The light the scene is lit by: the first one enabled that is still enabled, or null; valid until the end
  /// of the frame.
  static Light* Main();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  LightDesc desc_;
};

}  // namespace engine
