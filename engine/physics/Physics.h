#pragma once

#include <limits>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Ray.h"

namespace engine {

class Collider;
class Rigidbody;

/// Whether a query sees trigger colliders.
enum class TriggerQuery { Collide, Ignore };

/// The first collider a ray met. Valid until the end of the frame; the refs read null once destroyed.
struct RaycastHit {
  Vector3 point{0.0f};   ///< world position of the hit, metres
  Vector3 normal{0.0f};  ///< unit surface normal at the hit
  float distance = 0.0f; ///< metres from the ray's origin
  Ref<Collider> collider;

  /// The collider hit, or null once destroyed.
  Collider* GetCollider() const;
  /// The hit collider's rigidbody, or null.
  Rigidbody* GetRigidbody() const;
  /// The hit collider's transform, or null once destroyed.
  Transform* GetTransform() const;
};

/// Scene-wide physics settings and queries: the layer collision matrix and ray casts against the current
/// physics world. The matrix starts with every pair of layers colliding; it holds for triggers as well.
class Physics {
 public:
  /// Layers a ray cast sees unless told otherwise: all but "Ignore Raycast".
  static constexpr LayerMask kDefaultRaycastLayers = ~(LayerMask{1} << 2);
  /// Longest ray the simulation traces, metres; longer rays are cut to it.
  static constexpr float kMaxRayDistance = 10000.0f;

  /// Makes the two layers pass through each other (ignore) or collide again; symmetric, applies from the
  /// next fixed step. Out-of-range layers are refused with an error.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  /// Whether the two layers pass through each other.
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  /// The layers that a collider on this layer collides with.
  static LayerMask CollisionMask(int layer);

  /// Traces the ray up to maxDistance metres and gives the nearest collider on a layer in layerMask; false
  /// when nothing is hit or no physics world runs. Transforms moved since the last step are taken into account.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
                      LayerMask layerMask = kDefaultRaycastLayers, TriggerQuery triggers = TriggerQuery::Collide);
  /// Same, from an origin along a direction (normalised here).
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = std::numeric_limits<float>::infinity(),
                      LayerMask layerMask = kDefaultRaycastLayers, TriggerQuery triggers = TriggerQuery::Collide) {
    return Raycast(Ray(origin, direction), hit, maxDistance, layerMask, triggers);
  }
};

}  // namespace engine
