#pragma once

#include <cstdint>

#include "engine/core/Clock.h"
#include "engine/core/Ref.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/support/SimulatedEngine.h"

namespace Game::Scripts::Controllers {
class GameController;
}

namespace testing_support {

/// One run of the game over an in-memory save: the engine, the installed save, offline desktop devices and the
/// root object with the hub, inactive. Seed the store, then BringUp activates the root, whose creation loads the
/// save and runs the player data's load.
class PlayerDataRun {
 public:
  explicit PlayerDataRun(int64_t startUtcTicks = engine::VirtualClock::kDefaultStartTicks);

  /// Activates the root object, which brings the application up as the game's start does.
  void BringUp();
  /// The root's hub.
  Game::Scripts::Controllers::GameController& Hub() const;

  SimulatedEngine sim;
  /// The save's store, owned by prefs.
  engine::MemoryPreferenceStore* store = nullptr;
  engine::PlayerPrefs prefs;

 private:
  engine::Ref<Game::Scripts::Controllers::GameController> hub_;
};

}  // namespace testing_support
