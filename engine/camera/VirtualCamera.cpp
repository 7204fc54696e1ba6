/*
 * Works out a camera pose from its targets and keeps the shared list of enabled cameras to choose
 * from. Pose reads the targets afresh at each call and stores nothing; a live target group takes
 * precedence over follow and look-at. Enabling stamps an order number and joins the list, and
 * disabling leaves it.
 */
#include "engine/camera/VirtualCamera.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "engine/base/Log.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

constexpr float kRadiansPerDegree = 0.017453292519943295f;
// Closer than this the look direction is undefined, so the camera keeps its rotation.
constexpr float kMinimumLookDistance = 1e-4f;

std::vector<VirtualCamera*>& EnabledList() {
  static std::vector<VirtualCamera*> cameras;
  return cameras;
}

uint64_t& LastEnableOrder() {
  static uint64_t order = 0;
  return order;
}

Quaternion LookFrom(const Vector3& from, const Vector3& to, const Quaternion& fallback) {
  const Vector3 direction = to - from;
  if (glm::length(direction) < kMinimumLookDistance) return fallback;
  return Transform::LookRotation(glm::normalize(direction));
}

}  // namespace

void VirtualCamera::SetFramingDistances(float minimumMetres, float maximumMetres) {
  minimumMetres = std::max(0.0f, minimumMetres);
  maximumMetres = std::max(0.0f, maximumMetres);
  if (minimumMetres > maximumMetres) {
    std::string message = "VirtualCamera: minimum framing distance ";
    message += std::to_string(minimumMetres);
    message += " is above the maximum ";
    message += std::to_string(maximumMetres);
    message += "; swapping them";
    Log::Error(message);
    std::swap(minimumMetres, maximumMetres);
  }
  // Pose passes these to std::clamp, which needs the minimum not to exceed the maximum.
  minimumFramingDistance_ = minimumMetres;
  maximumFramingDistance_ = maximumMetres;
}

// The limits keep half the angle between 0.5 and 89.5 degrees, so the sine Pose divides by stays
// above zero.
void VirtualCamera::SetFieldOfView(float degrees) { fieldOfView_ = std::clamp(degrees, 1.0f, 179.0f); }

CameraPose VirtualCamera::Pose() const {
  const Transform& own = GetTransform();
  CameraPose pose;
  pose.fieldOfView = fieldOfView_;
  if (targetGroup_.HasLiveMembers()) {
    const Vector3 centre = targetGroup_.Centre();
    const float halfAngle = 0.5f * fieldOfView_ * kRadiansPerDegree;
    // The sine, not the tangent, makes the edges of the view touch the sphere around the group:
    // radius 3 at 60 degrees gives 3 / 0.5 = 6 metres.
    const float fit = targetGroup_.Radius() / std::sin(halfAngle);
    const float distance = std::clamp(fit, minimumFramingDistance_, maximumFramingDistance_);
    pose.position = centre - own.Forward() * distance;
    // At distance zero the camera sits on the centre, and LookFrom falls back to its own rotation.
    pose.rotation = LookFrom(pose.position, centre, own.Rotation());
    return pose;
  }
  const Transform* follow = follow_.Get();
  pose.position = follow != nullptr ? follow->Position() + followOffset_ : own.Position();
  const Transform* lookAt = lookAt_.Get();
  pose.rotation = lookAt != nullptr ? LookFrom(pose.position, lookAt->Position(), own.Rotation()) : own.Rotation();
  return pose;
}

const std::vector<VirtualCamera*>& VirtualCamera::EnabledCameras() { return EnabledList(); }

void VirtualCamera::OnEnable() {
  Component::OnEnable();
  // Counts from 1; enabling again gives a new, higher number.
  enableOrder_ = ++LastEnableOrder();
  EnabledList().push_back(this);
}

void VirtualCamera::OnDisable() {
  Component::OnDisable();
  std::erase(EnabledList(), this);
}

}  // namespace engine
