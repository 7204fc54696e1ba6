#pragma once

#include <cstdint>

#include "engine/base/Event.h"
#include "engine/camera/CameraPose.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {

class Camera;
class VirtualCamera;

/// Drives the engine::Camera on its own object (add the Camera first) from the virtual cameras. Each frame, at
/// the camera-brain step, the live virtual camera is the enabled one of highest priority (ties: most recently
/// enabled), skipping any due for destruction. When the live camera changes the output blends, with ease in and
/// out over unscaled time, from the pose shown at that moment to the new camera's pose; the very first live
/// camera cuts in. The pose is written to this object's transform and the camera's field of view. Without a live
/// camera the output stays where it was.
class CameraBrain final : public Component {
 public:
  /// Seconds of the blend when the live camera changes; zero or less cuts.
  explicit CameraBrain(float defaultBlendSeconds = 2.0f) : defaultBlendSeconds_(defaultBlendSeconds) {}

  /// Seconds of the blend when the live camera changes; zero or less cuts.
  float DefaultBlendSeconds() const { return defaultBlendSeconds_; }
  void SetDefaultBlendSeconds(float seconds) { defaultBlendSeconds_ = seconds; }

  /// The virtual camera the output follows or blends towards; null when none is enabled.
  Ref<VirtualCamera> LiveCamera() const { return live_; }
  /// Whether a blend to the live camera is under way.
  bool IsBlending() const { return blending_; }
  /// Share of the blend's time gone, 0 to 1 (before easing); 1 when not blending.
  float BlendProgress() const;
  /// Seconds of the current blend.
  float BlendDuration() const { return blendDuration_; }
  /// The pose written last.
  const CameraPose& Output() const { return output_; }

  /// Raised when the live camera changes: (incoming, outgoing); either may be null.
  EventView<Ref<VirtualCamera>, Ref<VirtualCamera>> CameraActivated() { return cameraActivated_.View(); }

  /// Picks the live camera, advances the blend and writes the output; the camera-brain step calls it.
  void Tick();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Activate(VirtualCamera* incoming);
  void WriteOutput();
  /// The Camera on this object, looked up again only after its components changed.
  Camera* OwnCamera();

  float defaultBlendSeconds_;
  Ref<VirtualCamera> live_;
  bool hasOutput_ = false;
  bool blending_ = false;
  float blendElapsed_ = 0.0f;
  float blendDuration_ = 0.0f;
  CameraPose blendFrom_;
  CameraPose output_;
  Event<Ref<VirtualCamera>, Ref<VirtualCamera>> cameraActivated_;
  Engine::HookId hook_ = 0;
  Camera* camera_ = nullptr;
  // No object's own version is 0: creating it stamps one.
  uint64_t cameraVersion_ = 0;
};

}  // namespace engine
