#include "engine/prefs/PlayerPrefs.h"

#include "engine/base/Log.h"
#include "engine/core/Clock.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PreferenceStore.h"

namespace engine {
namespace {

PlayerPrefs* current = nullptr;
PreferenceStore* currentStore = nullptr;

}  // namespace

PlayerPrefs::PlayerPrefs(Engine& engine, std::unique_ptr<PreferenceStore> store)
    : engine_(engine), store_(std::move(store)) {
  if (current != nullptr) Log::Error("A second save was installed; the newest one is now current.");
  current = this;
  currentStore = store_.get();
  hook_ = engine_.AddHook(FramePhase::PreferenceFlush, [this] { FlushIfChanged(); });
}

PlayerPrefs::~PlayerPrefs() {
  engine_.RemoveHook(hook_);
  // Quitting always tries, however recently a flush failed; what it cannot write is lost, and said so.
  store_->Flush();
  if (store_->HasPendingChanges())
    Log::Error("Preferences could not be saved before quitting; the changes since the last successful save are lost");
  if (current == this) {
    current = nullptr;
    currentStore = nullptr;
  }
}

void PlayerPrefs::FlushIfChanged() {
  if (!store_->HasPendingChanges()) return;
  // A save that keeps failing is tried again at a bounded rate, not on every frame.
  const double now = engine_.GetClock().RealSeconds();
  if (now < nextAttemptSeconds_) return;
  store_->Flush();
  nextAttemptSeconds_ = store_->HasPendingChanges() ? now + kRetrySeconds : 0.0;
}

PreferenceStore& PlayerPrefs::Store() {
  if (currentStore != nullptr) return *currentStore;
  static MemoryPreferenceStore fallback;
  static bool warned = false;
  if (!warned) {
    warned = true;
    Log::Error("No save is installed; the player's progress is kept in memory only for this run.");
  }
  return fallback;
}

}  // namespace engine
