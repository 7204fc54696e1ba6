#pragma once

#include <cstdint>
#include <cstring>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace engine {

using Vector3 = glm::vec3;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

/// Position, rotation and scale of a game object relative to its parent. Left-handed, y up, z forward;
/// positions in metres, angles in degrees where a function takes Euler angles.
class Transform final : public Component {
 public:
  const Vector3& LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& position) { Assign(localPosition_, position); }
  const Quaternion& LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& rotation) { Assign(localRotation_, rotation); }
  const Vector3& LocalScale() const { return localScale_; }
  void SetLocalScale(const Vector3& scale) { Assign(localScale_, scale); }
  /// Local rotation as Euler angles in degrees (x, then y, then z applied z-x-y like the scene tools).
  Vector3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const Vector3& degrees);

  /// World position in metres.
  Vector3 Position() const { return (world_.fresh & kPosition) != 0 ? world_.position : ComputePosition(); }
  void SetPosition(const Vector3& position);
  Quaternion Rotation() const { return (world_.fresh & kRotation) != 0 ? world_.rotation : ComputeRotation(); }
  void SetRotation(const Quaternion& rotation);
  Vector3 EulerAngles() const;
  void SetEulerAngles(const Vector3& degrees);
  /// World scale, ignoring any shear from rotated parents.
  Vector3 LossyScale() const { return (world_.fresh & kScale) != 0 ? world_.scale : ComputeLossyScale(); }

  Vector3 Forward() const;
  Vector3 Right() const;
  Vector3 Up() const;

  Matrix4 LocalMatrix() const;
  Matrix4 LocalToWorldMatrix() const { return (world_.fresh & kMatrix) != 0 ? world_.matrix : ComputeMatrix(); }
  Matrix4 WorldToLocalMatrix() const { return (world_.fresh & kInverse) != 0 ? world_.inverse : ComputeInverse(); }
  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const;
  Vector3 InverseTransformDirection(const Vector3& world) const;

  /// Moves by a world-space offset in metres.
  void Translate(const Vector3& offset);
  /// Turns so that the forward axis points at the target, keeping worldUp as up as far as it can.
  void LookAt(const Vector3& target, const Vector3& worldUp = Vector3(0, 1, 0));
  /// Sets the world position and rotation together.
  void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

  Transform* Parent() const;

  /// Moves on whenever world values read from this transform go stale (a change of it, of an ancestor, or of its
  /// parent): the same count at two reads means the same world values.
  uint32_t WorldChanges() const { return world_.changes; }

  /// From now on, counts every change of this transform's local position, rotation or scale in WatchedChanges:
  /// for a reader that keeps what follows from many transforms (the interface's layout) and must tell cheaply
  /// whether any of them changed.
  void Watch() { watched_ = true; }
  /// How many local changes the watched transforms have had so far.
  static uint64_t WatchedChanges() { return watchedChanges_; }

  /// Euler angles in degrees as a rotation (z, then x, then y).
  static Quaternion Euler(const Vector3& degrees);
  /// Euler angles in degrees of a rotation, each in [0, 360).
  static Vector3 ToEuler(const Quaternion& rotation);
  /// The rotation that looks along forward with the given up.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));

 private:
  friend class GameObject;

  /// The world values a transform keeps once computed.
  enum WorldValue : uint8_t { kMatrix = 1, kInverse = 2, kPosition = 4, kRotation = 8, kScale = 16 };
  /// World values computed since the last change of this transform, of an ancestor or of its parent, read many
  /// times a step (every collider's pose, every parent chain) and recomputed by the same arithmetic when stale.
  struct WorldCache {
    uint8_t fresh = 0;
    uint32_t changes = 0;
    Matrix4 matrix{1.0f};
    Matrix4 inverse{1.0f};
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 scale{1.0f};
  };

  /// A local value is written; a write of the same bits changes nothing.
  template <class Value>
  void Assign(Value& local, const Value& value) {
    if (std::memcmp(&local, &value, sizeof(Value)) == 0) return;
    local = value;
    InvalidateWorld();
    if (watched_) ++watchedChanges_;
  }
  /// Marks the world values of this transform and of everything below it stale.
  void InvalidateWorld();
  // Each computes a stale world value from the parent's and keeps it.
  Vector3 ComputePosition() const;
  Quaternion ComputeRotation() const;
  Vector3 ComputeLossyScale() const;
  Matrix4 ComputeMatrix() const;
  Matrix4 ComputeInverse() const;

  Vector3 localPosition_{0.0f};
  Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 localScale_{1.0f};
  bool watched_ = false;
  mutable WorldCache world_;

  static inline uint64_t watchedChanges_ = 0;
};

}  // namespace engine
