#pragma once

#include "engine/device/Reachability.h"

namespace engine {

/// Reachability that holds whatever it was last given: forced off or on for a run, or driven by a test.
class FixedReachability final : public Reachability {
 public:
  explicit FixedReachability(NetworkReachability value = NetworkReachability::NotReachable) : value_(value) {}

  NetworkReachability Current() override { return value_; }
  /// What Current answers from now on.
  void Set(NetworkReachability value) { value_ = value; }

 private:
  NetworkReachability value_;
};

}  // namespace engine
