#pragma once

#include <memory>
#include <string>

#include "core/CoreBringUp.h"
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/device/FixedReachability.h"
#include "engine/localization/GlobalTextParameters.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "flow/GameController.h"
#include "tests/support/SimulatedEngine.h"

namespace ui_buttons_test {

/// The hub with the root's initialisation in the test's hands.
class TestHub : public Game::Scripts::Controllers::GameController {
 public:
  void DeclareInitialized() { SetIsInitialized(true); }
};

/// A run of the game for the button gates: an in-memory save (seeded through Seed before BringUp), a device
/// whose reachability the test switches, and the root with its global text parameters.
class GateRun {
 public:
  GateRun() : prefs(sim.engine, MakeStore()) {
    auto fake = std::make_unique<engine::FixedReachability>(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    reachability = fake.get();
    engine::DeviceServices services;
    services.reachability = std::move(fake);
    engine::Device::Install(std::move(services));
    engine::GameObject* root = engine::GameObject::Create("GameController");
    root->AddComponent<engine::GlobalTextParameters>();
    hub = root->AddComponent<TestHub>();
  }

  /// Brings the core up: connectivity, the player data loaded from the store, the configuration.
  void BringUp() { Qelvane::Controllers::BringUpCore(); }
  /// Switches the device's network; the connection monitor hears it at its next poll (within a second).
  void SetOnline(bool online) {
    reachability->Set(online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                             : engine::NetworkReachability::NotReachable);
    sim.StepSeconds(1.05);
  }

  testing_support::SimulatedEngine sim;
  engine::MemoryPreferenceStore* store = nullptr;
  engine::PlayerPrefs prefs;
  engine::FixedReachability* reachability = nullptr;
  TestHub* hub = nullptr;

 private:
  std::unique_ptr<engine::MemoryPreferenceStore> MakeStore() {
    auto made = std::make_unique<engine::MemoryPreferenceStore>();
    store = made.get();
    return made;
  }
};

}  // namespace ui_buttons_test
