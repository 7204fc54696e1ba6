#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class SphereCollider;

/// Creation parameters of a cloth: a grid of nodes joined by strings, pinned all round its border.
struct ClothDesc {
  float width = 1.0f;            ///< metres along the object's x, centred on it
  /// Points in the object's space (x ignored) that every column of nodes runs through, in order; at least two.
  std::vector<Vector3> profile{Vector3(0.0f, 0.5f, 0.0f), Vector3(0.0f, -0.5f, 0.0f)};
  float cellSize = 0.5f;         ///< metres between neighbouring nodes, at most
  float mass = 2.0f;             ///< kilograms of the whole cloth
  float stiffness = 0.6f;        ///< 0 to 1: how hard a string pulls back to its length
  float damping = 0.02f;         ///< 0 to 1: share of a node's speed lost to the air each sub-step
};

/// A cloth simulated on its own, pinned all round its border where it stood when enabled, and pushed by the
/// sphere colliders it is handed. It never pushes them back: the rigid bodies' world does not know it, so the
/// balls fly as they would without it. It rests, costing one bounds check per sphere and fixed step, until a
/// sphere near it moves or a sphere comes or goes; it then follows the spheres in two sub-steps per fixed step
/// and rests again once it and they are still: in its rest shape when nothing lies in it, or as a sphere lying
/// in it holds it. Every enable starts it afresh from the rest shape, its simulation made when a sphere first
/// wakes it; a disable drops the simulation.
/// It is only seen, never felt, so it follows the spheres only while something draws it: a fixed step after a
/// frame in which it was not drawn leaves it as it lay, and a headless run never simulates it.
class Cloth final : public Component {
 public:
  /// Node speed below which the cloth counts as still, m/s.
  static constexpr float kStillSpeed = 0.05f;
  /// Fixed steps in a row it and the spheres near it must be still before it rests.
  static constexpr int kStillSteps = 10;

  explicit Cloth(const ClothDesc& desc = {});
  ~Cloth() override;
  Cloth(const Cloth&) = delete;
  Cloth& operator=(const Cloth&) = delete;

  /// What it was made from.
  const ClothDesc& Desc() const { return desc_; }
  /// Nodes across (along x) and along the profile; at least two each.
  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  /// A node's world position, metres, as of the last fixed step (its rest position while resting or disabled).
  Vector3 NodePosition(int column, int row) const;
  /// A node's world position in the rest shape, metres.
  Vector3 RestPosition(int column, int row) const;
  /// Whether the node is on the border, held where it was enabled.
  bool IsPinned(int column, int row) const;

  /// The spheres that push it from the next fixed step on; destroyed or inactive ones are skipped.
  void SetSphereColliders(std::vector<Ref<SphereCollider>> colliders);
  const std::vector<Ref<SphereCollider>>& SphereColliders() const { return spheres_; }

  /// Whether it lies still and is not simulated.
  bool IsResting() const { return simulation_ == nullptr || resting_; }
  /// Fixed steps simulated since it was made.
  long SimulatedSteps() const { return simulatedSteps_; }

  /// Whoever draws it says so every frame it does; the fixed steps of the next frame then simulate it.
  void MarkDrawn() const;
  /// Whether it was drawn in this frame or the one before.
  bool DrawnLately() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnFixedUpdate() override;

 private:
  class Simulation;

  struct Sphere {
    Vector3 from;
    Vector3 to;
    float radius;
  };

  int Index(int column, int row) const { return row * columns_ + column; }
  /// Where each live sphere near the cloth was at the last step and is now, with the indices of those spheres;
  /// true when one of them moved.
  bool GatherSpheres(std::vector<Sphere>& spheres, std::vector<size_t>& near);
  /// How far the node furthest from its rest position lies from it, metres.
  float FurthestFromRest() const;
  void SettleToRest();

  ClothDesc desc_;
  int columns_ = 2;
  int rows_ = 2;
  /// Node positions in the object's space at rest.
  std::vector<Vector3> localRest_;
  /// World positions: at rest (from the enable) and now.
  std::vector<Vector3> worldRest_;
  std::vector<Vector3> nodes_;
  Vector3 restMin_{0.0f};
  Vector3 restMax_{0.0f};
  /// Bounds of the rest shape and the shape now together.
  Vector3 boundsMin_{0.0f};
  Vector3 boundsMax_{0.0f};
  /// The spheres that were near at the last simulated step.
  std::vector<size_t> lastNear_;
  std::vector<Ref<SphereCollider>> spheres_;
  /// Where each handed sphere was at the last fixed step; matched to spheres_ by index.
  std::vector<Vector3> lastSpherePositions_;
  std::vector<bool> sphereSeen_;
  std::unique_ptr<Simulation> simulation_;
  bool resting_ = true;
  int stillSteps_ = 0;
  long simulatedSteps_ = 0;
  /// Drawing is not simulation state: the renderer marks a cloth it only reads.
  mutable int64_t lastDrawnFrame_ = -2;
};

}  // namespace engine
