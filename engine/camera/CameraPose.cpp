/*
 * Blends two camera poses: position and field of view in a straight line, rotation by slerp, which
 * turns evenly.
 */
#include "engine/camera/CameraPose.h"

#include <glm/gtc/quaternion.hpp>

namespace engine {

CameraPose CameraPose::Lerp(const CameraPose& a, const CameraPose& b, float t) {
  CameraPose pose;
  pose.position = a.position + (b.position - a.position) * t;
  pose.rotation = glm::slerp(a.rotation, b.rotation, t);
  pose.fieldOfView = a.fieldOfView + (b.fieldOfView - a.fieldOfView) * t;
  return pose;
}

}  // namespace engine
