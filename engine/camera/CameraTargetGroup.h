#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

/// Targets framed together; members whose transform was destroyed are skipped.
class CameraTargetGroup {
 public:
  /// One framed target.
  struct Member {
    Ref<Transform> target;
    float weight = 1.0f;  ///< share of the centre; zero or less leaves it out
    float radius = 0.0f;  ///< metres kept in view around the target
  };

  /// Adds a member; a target already present gets the new weight and radius.
  void Add(Ref<Transform> target, float weight = 1.0f, float radius = 0.0f);
  void Remove(const Ref<Transform>& target);
  /// Replaces the member at an index, first growing the group with empty members to reach it.
  void SetMember(size_t index, const Member& member);
  const std::vector<Member>& Members() const { return members_; }
  /// Whether any live member has a positive weight.
  bool HasLiveMembers() const;
  /// Weighted mean of the live members' positions; the origin when there are none.
  Vector3 Centre() const;
  /// Metres from the centre that hold every live member with its radius.
  float Radius() const;

 private:
  std::vector<Member> members_;
};

}  // namespace engine
