#include "engine/render/TrailRenderer.h"

#include "engine/core/Time.h"

namespace engine {
namespace {

// A new point is laid once the object has moved this far from the last one.
constexpr float kMinimumVertexDistance = 0.1f;

}  // namespace

void TrailRenderer::OnLateUpdate() {
  Renderer::OnLateUpdate();
  const double now = engine::Time::TimeSinceStartAsDouble();
  while (!points_.empty() && now - points_.front().born >= time_) points_.pop_front();
  if (!emitting_) return;
  const Vector3 position = GetTransform().Position();
  if (points_.empty() || glm::distance(points_.back().position, position) >= kMinimumVertexDistance)
    points_.push_back({position, now});
}

}  // namespace engine
