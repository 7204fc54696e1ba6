/*
 * Wires up the engine, save, devices and an inactive root, leaving the hub's creation to BringUp.
 * Tests write their save through the raw store pointer in between, since values seeded later would
 * miss the load.
 */
#include "tests/support/PlayerDataRun.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/localization/GlobalTextParameters.h"
#include "flow/GameController.h"

namespace testing_support {
namespace {

std::unique_ptr<engine::MemoryPreferenceStore> NewStore(engine::MemoryPreferenceStore*& keep) {
  auto store = std::make_unique<engine::MemoryPreferenceStore>();
  keep = store.get();
  return store;
}

}  // namespace

// Member order matters: sim comes first because prefs needs its engine, and store precedes prefs
// so that its nullptr initializer runs before NewStore fills it in.
PlayerDataRun::PlayerDataRun(int64_t startUtcTicks) : sim(startUtcTicks), prefs(sim.engine, NewStore(store)) {
  engine::Device::Install(engine::DesktopDeviceServices({}, engine::ReachabilityMode::Offline));
  // Inactive, the hub is not created yet: its creation is the bring-up.
  engine::GameObject* root = engine::GameObject::Create("GameController");
  root->SetActive(false);
  root->AddComponent<engine::GlobalTextParameters>();
  hub_ = root->AddComponent<Game::Scripts::Controllers::GameController>();
}

void PlayerDataRun::BringUp() { hub_->GetGameObject().SetActive(true); }

Game::Scripts::Controllers::GameController& PlayerDataRun::Hub() const { return *hub_; }

}  // namespace testing_support
