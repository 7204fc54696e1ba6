#pragma once

#include <memory>

#include "engine/core/Engine.h"

namespace engine {

class PreferenceStore;

/// The save of the running game. The bring-up creates one; while it lives its store is the current one,
/// and the frame loop flushes it as the last step of every frame with changes and of every pause and quit
/// dispatch; after a flush that failed, the next one waits kRetrySeconds of the clock. Destroying it flushes what is
/// still pending, and logs an error when that fails.
class PlayerPrefs {
 public:
  /// Real seconds of the engine's clock between attempts to flush a save that failed to.
  static constexpr double kRetrySeconds = 1.0;

  PlayerPrefs(Engine& engine, std::unique_ptr<PreferenceStore> store);
  ~PlayerPrefs();
  PlayerPrefs(const PlayerPrefs&) = delete;
  PlayerPrefs& operator=(const PlayerPrefs&) = delete;

  /// The current save; without one, an in-memory store (logged once) so nothing crashes.
  static PreferenceStore& Store();

 private:
  void FlushIfChanged();

  Engine& engine_;
  std::unique_ptr<PreferenceStore> store_;
  Engine::HookId hook_;
  double nextAttemptSeconds_ = 0.0;  // clock time before which no flush is tried after a failure
};

}  // namespace engine
