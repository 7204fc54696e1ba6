#include "engine/prefs/PlayerPrefs.h"

#include "engine/base/Log.h"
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
  FlushIfChanged();
  if (current == this) {
    current = nullptr;
    currentStore = nullptr;
  }
}

void PlayerPrefs::FlushIfChanged() {
  if (store_->HasPendingChanges()) store_->Flush();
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
