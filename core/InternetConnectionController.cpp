/*
 * Keeps one process-wide record of reachability and turns changes in it into two events. Each poll
 * result goes through SetInternetReachability, which raises the source event and then lets
 * SetHasConnection raise the status event if the yes-or-no answer changed too. Callers that need a
 * network queue work on that status event.
 */
#include "core/InternetConnectionController.h"

#include <memory>

#include "engine/device/Device.h"
#include "framework/coroutine/CoroutineController.h"

namespace Qelvane::Controllers {
namespace {

using Qelvane::Plugins::QelCoroutine::CoroutineController;

struct ConnectionState {
  engine::Event<bool> statusChanged;
  engine::Event<bool> connectionSourceChanged;
  bool hasConnection = false;
  engine::NetworkReachability reachability = engine::NetworkReachability::NotReachable;
};

// Built on first use, so handlers can subscribe and actions can queue before Initialize has run.
ConnectionState& State() {
  static ConnectionState state;
  return state;
}

}  // namespace

void InternetConnectionController::Initialize() {
  SetInternetReachability(engine::Device::GetReachability().Current());
  CoroutineController::StartCoroutine(Poll());
}

bool InternetConnectionController::HasConnection() { return State().hasConnection; }

engine::NetworkReachability InternetConnectionController::InternetReachability() { return State().reachability; }

engine::EventView<bool> InternetConnectionController::StatusChanged() { return State().statusChanged.View(); }

engine::EventView<bool> InternetConnectionController::ConnectionSourceChanged() {
  return State().connectionSourceChanged.View();
}

void InternetConnectionController::DoAfterConnectionAvailable(std::function<void()> action) {
  if (State().hasConnection) {
    action();
    return;
  }
  // The handler removes itself on the first change to connected; changes to offline leave it waiting.
  auto id = std::make_shared<uint64_t>(0);
  *id = State()
            .statusChanged.Subscribe([id, action = std::move(action)](bool hasConnection) {
              if (!hasConnection) return;
              State().statusChanged.Unsubscribe(*id);
              action();
            })
            .Release();
}

void InternetConnectionController::SetInternetReachability(engine::NetworkReachability value) {
  ConnectionState& state = State();
  if (state.reachability == value) return;
  // Stored before the raise, so a handler that asks InternetReachability() gets the new value
  // while HasConnection() still gives the old one.
  state.reachability = value;
  state.connectionSourceChanged.Raise(state.hasConnection);
  // Both kinds of route count as connected: going from local network to carrier data raises
  // ConnectionSourceChanged(true) and leaves StatusChanged silent.
  SetHasConnection(value != engine::NetworkReachability::NotReachable);
}

void InternetConnectionController::SetHasConnection(bool value) {
  ConnectionState& state = State();
  if (state.hasConnection == value) return;
  state.hasConnection = value;
  state.statusChanged.Raise(value);
}

engine::Routine InternetConnectionController::Poll() {
  for (;;) {
    SetInternetReachability(engine::Device::GetReachability().Current());
    // Waiting comes after the read, so the loop checks at once when started; that repeat of
    // Initialize's read raises nothing unless the value has changed.
    co_yield engine::WaitForSecondsRealtime(1.0f);
  }
}

}  // namespace Qelvane::Controllers
