/*
 * Stores only local position, rotation and scale, and derives world values from the parent chain
 * on demand. A getter that finds its bit in world_.fresh clear calls the matching Compute method,
 * which asks the parent, keeps the result and sets the bit. Setters of world values convert into
 * the parent's space and end in Assign, which makes the world values of the subtree stale when the
 * local value really changes.
 */
#include "engine/core/Transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

constexpr float kDegrees = 57.29577951308232f;

float Wrap360(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  // fmod keeps the sign, so -90 is still -90 here and becomes 270.
  if (wrapped < 0.0f) wrapped += 360.0f;
  // A tiny negative such as -0.000001 plus 360 rounds to exactly 360 in a float; this turns it
  // into 0.
  if (wrapped >= 360.0f) wrapped -= 360.0f;
  return wrapped;
}

}  // namespace

Transform* Transform::Parent() const {
  GameObject* parent = GetGameObject().Parent();
  return parent != nullptr ? &parent->GetTransform() : nullptr;
}

Quaternion Transform::Euler(const Vector3& degrees) {
  const Vector3 radians = degrees / kDegrees;
  Quaternion x = glm::angleAxis(radians.x, Vector3(1, 0, 0));
  Quaternion y = glm::angleAxis(radians.y, Vector3(0, 1, 0));
  Quaternion z = glm::angleAxis(radians.z, Vector3(0, 0, 1));
  return y * x * z;
}

Vector3 Transform::ToEuler(const Quaternion& q) {
  // Inverse of y * x * z: read the rotation matrix of the composed quaternion.
  glm::mat3 m = glm::mat3_cast(q);
  // glm indexes the column first: m[2] is the turned forward axis, whose y part is -sin x in this
  // rotation order.
  float sinX = -m[2][1];
  // Rounding can push the value just past 1 or -1, where asin gives NaN.
  sinX = std::fmax(-1.0f, std::fmin(1.0f, sinX));
  float x = std::asin(sinX);
  float y;
  float z;
  if (std::fabs(sinX) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking almost straight up or down, y and z turn about the same axis, so only their
    // combination can be read; z is set to 0 and y takes it all. Angles (90, 30, 10) come back as
    // (90, 20, 0).
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return Vector3(Wrap360(x * kDegrees), Wrap360(y * kDegrees), Wrap360(z * kDegrees));
}

Quaternion Transform::LookRotation(const Vector3& forward, const Vector3& up) {
  // A direction too short to normalize gives no rotation at all, for instance when LookAt targets
  // its own position.
  if (glm::dot(forward, forward) < 1e-12f) return Quaternion(1, 0, 0, 0);
  Vector3 f = glm::normalize(forward);
  Vector3 r = glm::cross(up, f);
  if (glm::dot(r, r) < 1e-12f) r = glm::cross(Vector3(0, 0, 1) == f ? Vector3(1, 0, 0) : Vector3(0, 0, 1), f);
  r = glm::normalize(r);
  Vector3 u = glm::cross(f, r);
  // The columns are right, up and forward; the order of the cross products above keeps this a pure
  // rotation, which quat_cast needs.
  glm::mat3 basis(r, u, f);
  return glm::normalize(glm::quat_cast(basis));
}

Vector3 Transform::LocalEulerAngles() const { return ToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const Vector3& degrees) { Assign(localRotation_, Euler(degrees)); }

Matrix4 Transform::LocalMatrix() const {
  // Composed so that a point is scaled first, then rotated, then moved: with scale 2 and position
  // (1, 0, 0), the point (1, 0, 0) lands on (3, 0, 0).
  Matrix4 matrix = glm::translate(Matrix4(1.0f), localPosition_);
  matrix *= glm::mat4_cast(localRotation_);
  return glm::scale(matrix, localScale_);
}

// A child's world values are computed from its parent's, so a transform with nothing fresh has nothing fresh below.
void Transform::InvalidateWorld() {
  if (world_.fresh == 0) return;
  world_.fresh = 0;
  // Counted only when something had been read since the last change, so several writes in a row
  // move it once.
  ++world_.changes;
  for (GameObject* child : GetGameObject().Children()) child->GetTransform().InvalidateWorld();
}

Matrix4 Transform::ComputeMatrix() const {
  Transform* parent = Parent();
  world_.matrix = parent != nullptr ? parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
  world_.fresh |= kMatrix;
  return world_.matrix;
}

Matrix4 Transform::ComputeInverse() const {
  world_.inverse = glm::inverse(LocalToWorldMatrix());
  world_.fresh |= kInverse;
  return world_.inverse;
}

Vector3 Transform::ComputePosition() const {
  Transform* parent = Parent();
  // Goes through the parent's matrix, so the parent's scale and rotation act on the local offset
  // too.
  world_.position = parent != nullptr ? parent->TransformPoint(localPosition_) : localPosition_;
  world_.fresh |= kPosition;
  return world_.position;
}

void Transform::SetPosition(const Vector3& position) {
  Transform* parent = Parent();
  Assign(localPosition_, parent != nullptr ? parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::ComputeRotation() const {
  Transform* parent = Parent();
  world_.rotation = parent != nullptr ? parent->Rotation() * localRotation_ : localRotation_;
  world_.fresh |= kRotation;
  return world_.rotation;
}

void Transform::SetRotation(const Quaternion& rotation) {
  Transform* parent = Parent();
  // Solves parent * local = rotation for local, so Rotation() then gives back the requested value
  // up to rounding.
  Assign(localRotation_, parent != nullptr ? glm::inverse(parent->Rotation()) * rotation : rotation);
}

Vector3 Transform::EulerAngles() const { return ToEuler(Rotation()); }
void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(Euler(degrees)); }

Vector3 Transform::ComputeLossyScale() const {
  Transform* parent = Parent();
  // Multiplied per axis, without regard to rotation: parent (2, 1, 1) and local (1, 3, 1) give (2,
  // 3, 1).
  world_.scale = parent != nullptr ? parent->LossyScale() * localScale_ : localScale_;
  world_.fresh |= kScale;
  return world_.scale;
}

Vector3 Transform::Forward() const { return Rotation() * Vector3(0, 0, 1); }
Vector3 Transform::Right() const { return Rotation() * Vector3(1, 0, 0); }
Vector3 Transform::Up() const { return Rotation() * Vector3(0, 1, 0); }

Vector3 Transform::TransformPoint(const Vector3& local) const {
  return Vector3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  return Vector3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}

Vector3 Transform::TransformDirection(const Vector3& local) const { return Rotation() * local; }
Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
  return glm::inverse(Rotation()) * world;
}

void Transform::Translate(const Vector3& offset) { SetPosition(Position() + offset); }

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
  SetRotation(LookRotation(target - Position(), worldUp));
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

}  // namespace engine
