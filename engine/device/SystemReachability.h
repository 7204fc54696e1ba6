#pragma once

#include <filesystem>

#include "engine/device/Reachability.h"

namespace engine {

/// The desktop's reachability: a local network counts as reachable while a network interface other than
/// loopback is up and carries a default route in the kernel's routing table.
class SystemReachability final : public Reachability {
 public:
  /// Reads the routing table from routeTable (the kernel's IPv4 table unless a test names another file).
  explicit SystemReachability(std::filesystem::path routeTable = "/proc/net/route");

  NetworkReachability Current() override;

 private:
  std::filesystem::path routeTable_;
  bool reportedUnreadable_ = false;
};

}  // namespace engine
