#pragma once

#include <cstdint>
#include <vector>

#include "engine/camera/CameraPose.h"
#include "engine/camera/CameraTargetGroup.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

/// A candidate view for the CameraBrain. Its pose: with live group members, it backs away from the group's
/// centre along its own forward far enough to hold the group (kept within the framing distances) and looks at
/// the centre; otherwise it sits at the follow target plus the follow offset (or at its own position) and looks
/// at the look-at target (or along its own rotation). Destroyed targets are ignored.
class VirtualCamera final : public Component {
 public:
  /// Higher wins; among equals the most recently enabled wins.
  int Priority() const { return priority_; }
  void SetPriority(int priority) { priority_ = priority; }

  /// The transform to sit at (plus the follow offset); null for the camera's own position.
  Ref<Transform> Follow() const { return follow_; }
  void SetFollow(Ref<Transform> target) { follow_ = target; }
  /// The transform to look at; null for the camera's own rotation.
  Ref<Transform> LookAt() const { return lookAt_; }
  void SetLookAt(Ref<Transform> target) { lookAt_ = target; }
  /// World metres added to the follow target's position.
  const Vector3& FollowOffset() const { return followOffset_; }
  void SetFollowOffset(const Vector3& offset) { followOffset_ = offset; }

  /// Nearest distance to the group's centre, metres.
  float MinimumFramingDistance() const { return minimumFramingDistance_; }
  /// Farthest distance to the group's centre, metres.
  float MaximumFramingDistance() const { return maximumFramingDistance_; }
  /// Sets both; a minimum above the maximum is logged and swapped, negative values become zero.
  void SetFramingDistances(float minimumMetres, float maximumMetres);
  /// Targets framed together; when it has live members it overrides follow and look-at.
  CameraTargetGroup& TargetGroup() { return targetGroup_; }
  const CameraTargetGroup& TargetGroup() const { return targetGroup_; }

  /// Vertical, degrees (kept within 1 to 179).
  float FieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees);

  /// This frame's pose from the targets.
  CameraPose Pose() const;
  /// Counts up each time a virtual camera is enabled; the brain breaks priority ties with it.
  uint64_t EnableOrder() const { return enableOrder_; }

  /// The enabled virtual cameras, in the order they were enabled; valid until the end of the frame.
  static const std::vector<VirtualCamera*>& EnabledCameras();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int priority_ = 0;
  Ref<Transform> follow_;
  Ref<Transform> lookAt_;
  Vector3 followOffset_{0.0f};
  float minimumFramingDistance_ = 1.0f;
  float maximumFramingDistance_ = 100.0f;
  CameraTargetGroup targetGroup_;
  float fieldOfView_ = 60.0f;
  uint64_t enableOrder_ = 0;
};

}  // namespace engine
