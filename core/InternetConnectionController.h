#pragma once

#include <functional>

#include "engine/base/Event.h"
#include "engine/device/Reachability.h"
#include "engine/routine/Routine.h"

namespace Qelvane::Controllers {

/// Tells the whole app whether the device can reach a network. It polls the device's reachability once a second
/// of real time for the whole run and raises StatusChanged when the answer changes. "Connected" means only that a
/// carrier-data or local-network route exists; whether the backend answers is the backend's business.
class InternetConnectionController {
 public:
  InternetConnectionController() = delete;

  /// Reads reachability now, then starts the poll, whose first read runs in this frame too. Called once.
  static void Initialize();

  /// False until a poll finds a route.
  static bool HasConnection();
  /// The reachability of the last poll; not reachable before the first.
  static engine::NetworkReachability InternetReachability();

  /// Raised with the new HasConnection whenever it changes.
  static engine::EventView<bool> StatusChanged();
  /// Raised whenever the polled reachability changes, with HasConnection as it was before the change.
  static engine::EventView<bool> ConnectionSourceChanged();

  /// Runs the action now when connected; otherwise once, on the first StatusChanged(true), in the order queued.
  static void DoAfterConnectionAvailable(std::function<void()> action);

 private:
  static void SetInternetReachability(engine::NetworkReachability value);
  static void SetHasConnection(bool value);
  static engine::Routine Poll();
};

}  // namespace Qelvane::Controllers
