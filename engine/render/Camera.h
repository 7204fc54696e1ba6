#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/physics/Ray.h"

namespace engine {

/// Creation parameters of a camera.
struct CameraDesc {
  float fieldOfView = 60.0f;   ///< vertical, degrees
  float nearClipPlane = 0.3f;  ///< metres
  float farClipPlane = 1000.0f;  ///< metres
};

class RenderTexture;

/// A perspective camera looking along its Transform's forward (+z) with its up (+y). Aspect comes from the
/// Screen, or from its target texture when it draws into one. Conversions use three spaces: world (metres); viewport, (0, 0) at the bottom left to (1, 1) at the
/// top right; screen, the viewport in pixels of the Screen, y pointing up. In viewport and screen points, z is
/// the distance in metres in front of the camera, along its forward.
class Camera final : public Component {
 public:
  Camera() = default;
  explicit Camera(const CameraDesc& desc) : desc_(desc) {}

  /// Vertical field of view, degrees (kept within 0.01 to 179).
  float FieldOfView() const { return desc_.fieldOfView; }
  void SetFieldOfView(float degrees) { desc_.fieldOfView = degrees; }
  /// Metres.
  float NearClipPlane() const { return desc_.nearClipPlane; }
  void SetNearClipPlane(float metres) { desc_.nearClipPlane = metres; }
  /// Metres.
  float FarClipPlane() const { return desc_.farClipPlane; }
  void SetFarClipPlane(float metres) { desc_.farClipPlane = metres; }
  /// Width over height of the Screen, or of the target texture.
  float Aspect() const;

  /// The texture the scene is drawn into through this camera, cleared to transparent first each frame; null
  /// (the default, or once the texture is gone) for the screen, which only the main camera draws to.
  RenderTexture* TargetTexture() const;
  void SetTargetTexture(RenderTexture* texture);
  /// Layers (bit n for layer n) whose objects this camera draws; every layer by default.
  uint32_t CullingMask() const { return cullingMask_; }
  void SetCullingMask(uint32_t mask) { cullingMask_ = mask; }

  /// A world point as a viewport point; z is its depth in front of the camera (negative behind it).
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  /// The world point at a viewport point's x and y, z metres in front of the camera.
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  /// A world point as a screen point in pixels; z is its depth in front of the camera.
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  /// The world point at a screen point's pixel x and y, z metres in front of the camera.
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  /// A screen point in pixels as a viewport point; z is kept.
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  /// The ray from the near plane through a viewport point (z is ignored).
  Ray ViewportPointToRay(const Vector3& viewport) const;
  /// The ray from the near plane through a screen point in pixels (z is ignored).
  Ray ScreenPointToRay(const Vector3& screen) const;

  /// The first enabled camera on an active object tagged "MainCamera", or null; valid until the end of the frame.
  static Camera* Main();
  /// Every enabled camera, in the order they were enabled; valid until the end of the frame.
  static const std::vector<Camera*>& AllEnabled();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  /// Half the height of the view at one metre in front of the camera.
  float HalfHeightAtOneMetre() const;
  /// Pixels across and up of what the camera draws into.
  float PixelWidth() const;
  float PixelHeight() const;

  CameraDesc desc_;
  uint64_t targetTexture_ = 0;
  uint32_t cullingMask_ = 0xFFFFFFFFu;
};

}  // namespace engine
