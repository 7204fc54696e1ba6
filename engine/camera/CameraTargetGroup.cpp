/*
 * Keeps a list of weighted targets and works out the centre and radius that frame them.
 * HasLiveMembers, Centre and Radius apply the same test, a transform that still exists and a
 * weight above zero, so they agree on who counts.
 */
#include "engine/camera/CameraTargetGroup.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace engine {

void CameraTargetGroup::Add(Ref<Transform> target, float weight, float radius) {
  for (Member& member : members_) {
    if (member.target == target) {
      member.weight = weight;
      member.radius = radius;
      return;
    }
  }
  members_.push_back(Member{target, weight, radius});
}

void CameraTargetGroup::Remove(const Ref<Transform>& target) {
  std::erase_if(members_, [&](const Member& member) { return member.target == target; });
}

void CameraTargetGroup::SetMember(size_t index, const Member& member) {
  // Slots added on the way have a null target, so they do not count until set.
  if (members_.size() <= index) members_.resize(index + 1);
  members_[index] = member;
}

bool CameraTargetGroup::HasLiveMembers() const {
  return std::any_of(members_.begin(), members_.end(),
                     [](const Member& member) { return member.weight > 0.0f && member.target.Get() != nullptr; });
}

Vector3 CameraTargetGroup::Centre() const {
  Vector3 sum(0.0f);
  float totalWeight = 0.0f;
  for (const Member& member : members_) {
    const Transform* target = member.target.Get();
    if (target == nullptr || member.weight <= 0.0f) continue;
    sum += target->Position() * member.weight;
    totalWeight += member.weight;
  }
  // Weights 1 at x = 0 and 3 at x = 8 give 24 / 4 = 6.
  return totalWeight > 0.0f ? sum / totalWeight : Vector3(0.0f);
}

float CameraTargetGroup::Radius() const {
  const Vector3 centre = Centre();
  float radius = 0.0f;
  for (const Member& member : members_) {
    const Transform* target = member.target.Get();
    if (target == nullptr || member.weight <= 0.0f) continue;
    // Weight does not scale this: with the centre at 6, a member at 0 with radius 1 needs 7.
    radius = std::max(radius, glm::distance(target->Position(), centre) + member.radius);
  }
  return radius;
}

}  // namespace engine
