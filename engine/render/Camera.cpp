/*
 * Converts points between world, viewport and screen space for a perspective camera, and keeps the
 * list of enabled cameras. Screen conversions go through viewport space, and both directions scale
 * by the same half height and aspect, so they undo each other away from the camera plane. OnEnable
 * and OnDisable maintain the shared list that Main and AllEnabled read.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

constexpr float kRadiansPerDegree = 0.017453292519943295f;
// Points closer to the camera plane than this are projected as if this far, so nothing divides by zero.
constexpr float kMinimumDepth = 1e-6f;

// Enabled cameras in the order they were enabled; each leaves the list in its OnDisable.
std::vector<Camera*>& EnabledCameras() {
  // Built at the first call, so it is ready however early a camera is enabled. It holds plain
  // pointers and owns no camera.
  static std::vector<Camera*> cameras;
  return cameras;
}

}  // namespace

float Camera::Aspect() const {
  const RenderTexture* target = TargetTexture();
  return target != nullptr ? static_cast<float>(target->Width()) / static_cast<float>(target->Height())
                           : Screen::Aspect();
}

// The texture is kept by id and looked up at each call, so no pointer can outlive it; id 0 stands
// for no target.
RenderTexture* Camera::TargetTexture() const { return RenderTexture::Find(targetTexture_); }

void Camera::SetTargetTexture(RenderTexture* texture) { targetTexture_ = texture != nullptr ? texture->Id() : 0; }

// With a target texture, screen points are in its pixels: on one 512 wide, viewport x 0.25 becomes
// 128.
float Camera::PixelWidth() const {
  const RenderTexture* target = TargetTexture();
  return target != nullptr ? static_cast<float>(target->Width()) : static_cast<float>(Screen::Width());
}

float Camera::PixelHeight() const {
  const RenderTexture* target = TargetTexture();
  return target != nullptr ? static_cast<float>(target->Height()) : static_cast<float>(Screen::Height());
}

float Camera::HalfHeightAtOneMetre() const {
  // The clamp keeps the tangent finite and above zero, as callers divide by it. A field of view of
  // 90 degrees gives tan(45 degrees) = 1.
  const float degrees = std::clamp(desc_.fieldOfView, 0.01f, 179.0f);
  return std::tan(0.5f * degrees * kRadiansPerDegree);
}

// Moves the point into camera space, then divides by the view's half size at that depth. With a 90
// degree view and aspect 2, local (2, 1, 2) has half sizes 4 and 2 and lands at (0.75, 0.75, 2).
Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Transform& transform = GetTransform();
  const Vector3 local = glm::inverse(transform.Rotation()) * (world - transform.Position());
  float depth = local.z;
  if (std::fabs(depth) < kMinimumDepth) depth = depth < 0.0f ? -kMinimumDepth : kMinimumDepth;
  const float halfHeight = HalfHeightAtOneMetre() * depth;
  const float halfWidth = halfHeight * Aspect();
  // The returned z is the true depth, not the one widened for the division.
  return Vector3(0.5f + 0.5f * local.x / halfWidth, 0.5f + 0.5f * local.y / halfHeight, local.z);
}

// Reverses WorldToViewportPoint: in the same example (0.75, 0.75, 2) gives local (0.5 * 4, 0.5 *
// 2, 2) = (2, 1, 2).
Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  const float halfHeight = HalfHeightAtOneMetre() * viewport.z;
  const float halfWidth = halfHeight * Aspect();
  const Vector3 local((2.0f * viewport.x - 1.0f) * halfWidth, (2.0f * viewport.y - 1.0f) * halfHeight, viewport.z);
  const Transform& transform = GetTransform();
  return transform.Position() + transform.Rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  const Vector3 viewport = WorldToViewportPoint(world);
  return Vector3(viewport.x * PixelWidth(), viewport.y * PixelHeight(), viewport.z);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
  return Vector3(screen.x / PixelWidth(), screen.y / PixelHeight(), screen.z);
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
  const Vector3 nearPoint = ViewportToWorldPoint(Vector3(viewport.x, viewport.y, desc_.nearClipPlane));
  const Vector3 oneMetre = ViewportToWorldPoint(Vector3(viewport.x, viewport.y, 1.0f));
  const Vector3 atCamera = ViewportToWorldPoint(Vector3(viewport.x, viewport.y, 0.0f));
  // The direction is taken between depths 0 and 1 rather than from nearPoint, which would give a
  // zero direction with the near plane at 1 metre and a reversed one beyond it.
  return Ray(nearPoint, oneMetre - atCamera);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
  return ViewportPointToRay(Vector3(screen.x / PixelWidth(), screen.y / PixelHeight(), 0.0f));
}

Camera* Camera::Main() {
  for (Camera* camera : EnabledCameras())
    if (camera->GetGameObject().CompareTag("MainCamera")) return camera;
  return nullptr;
}

// This is the live list, not a snapshot: enabling or disabling a camera while looping over it
// invalidates the iteration.
const std::vector<Camera*>& Camera::AllEnabled() { return EnabledCameras(); }

void Camera::OnEnable() {
  Component::OnEnable();
  EnabledCameras().push_back(this);
}

// Must run before the camera is destroyed, or the list would keep a dangling pointer.
void Camera::OnDisable() {
  Component::OnDisable();
  std::erase(EnabledCameras(), this);
}

}  // namespace engine
