#pragma once

namespace engine {

/// The platform's three-valued answer to whether the device can reach a network.
enum class NetworkReachability : int {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaLocalAreaNetwork = 2,
};

/// How a run decides reachability: from the operating system, or forced off or on (command line, tests).
enum class ReachabilityMode { System, Offline, Online };

/// Where the connectivity monitor reads network reachability from; polled about once a second.
class Reachability {
 public:
  virtual ~Reachability() = default;
  /// The reachability right now.
  virtual NetworkReachability Current() = 0;
};

}  // namespace engine
