/*
 * Keeps the running game's top-level tweens and advances them from three frame hooks. Add gives a
 * tween a slot and a serial, and Find turns that handle back into a pointer or null. Killing only
 * marks a tween and frees its slot; the object stays in tweens_ until Compact runs at the end of
 * an Update, since its own callback may be on the stack. Nest moves a tween out of tweens_ into
 * its sequence, so loops over that list must expect null entries.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenState.h"

namespace engine::tween {
namespace {

TweenManager* current = nullptr;
// Serials are process-wide, so a handle kept from an older manager never names a newer manager's tween.
uint64_t nextSerial = 1;

}  // namespace

TweenManager::TweenManager(Engine& engine) : engine_(engine) {
  if (current != nullptr) Log::Error("A second tween manager was created; the newest one is now current.");
  current = this;
  hooks_.push_back(engine_.AddHook(FramePhase::FixedUpdateTweens, [this] { Update(UpdateType::Fixed); }));
  hooks_.push_back(engine_.AddHook(FramePhase::Tweens, [this] { Update(UpdateType::Normal); }));
  hooks_.push_back(engine_.AddHook(FramePhase::LateTweens, [this] { Update(UpdateType::Late); }));
}

TweenManager::~TweenManager() {
  // The hooks capture this, so they go first; a later frame step would otherwise call into a
  // destroyed manager.
  for (Engine::HookId hook : hooks_) engine_.RemoveHook(hook);
  if (const size_t left = Count(); left > 0) {
    std::string message = "Tweens: ";
    message += std::to_string(left);
    message += " still active at shutdown were dropped.";
    Log::Info(message);
  }
  // A newer manager may have taken over already, and it stays current when an older one goes.
  if (current == this) current = nullptr;
}

TweenManager& TweenManager::Current() {
  if (current == nullptr) {
    Log::Exception("No tween manager is running; create an engine::tween::TweenManager at bring-up.");
    std::terminate();
  }
  return *current;
}

TweenManager* TweenManager::TryCurrent() { return current; }

TweenId TweenManager::Add(std::unique_ptr<TweenState> state) {
  Register(*state);
  const TweenId id = state->id;
  tweens_.push_back(std::move(state));
  return id;
}

// Reuses a freed slot when there is one, but with a new serial. If slot 3 held serial 7 and is
// reused with serial 12, the old handle {3, 7} no longer matches in Find.
void TweenManager::Register(TweenState& state) {
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  slots_[index] = Slot{&state, nextSerial++};
  state.id = TweenId{index, slots_[index].serial};
}

TweenState* TweenManager::Find(TweenId id) const {
  if (id.slot == 0 || id.slot >= slots_.size()) return nullptr;
  const Slot& slot = slots_[id.slot];
  return slot.serial == id.serial ? slot.state : nullptr;
}

// Releases nested tweens first, so their handles die with the sequence. It must run once per
// tween, as a second run would put the same slot on the free list twice and two tweens would share
// it.
void TweenManager::Release(TweenState& state) {
  state.ForEachChild([this](TweenState& child) { Release(child); });
  state.killed = true;
  slots_[state.id.slot] = Slot{};
  freeSlots_.push_back(state.id.slot);
}

// The tween is freed only after the current tween step, as it may be running one of its callbacks now.
void TweenManager::Kill(TweenState& state, bool complete) {
  if (state.killed) return;
  if (complete && !state.IsDead()) {
    state.JumpToEnd();
    state.FireComplete();
    // The setters or OnComplete may have killed this tween already, and its slot is then released.
    if (state.killed) return;
  }
  Release(state);
  needsCompaction_ = true;
}

bool TweenManager::Nest(TweenState& sequence, TweenState& tween, double start) {
  const char* refusal = nullptr;
  if (&sequence == &tween) {
    refusal = "A sequence cannot hold itself.";
  } else if (sequence.parent != nullptr) {
    // The outer sequence took this one's Span when it was inserted, so later growth would not
    // lengthen the outer timeline.
    refusal = "A sequence nested in another one cannot take more tweens; build it before nesting it.";
  } else if (sequence.Playhead() >= 0.0) {
    refusal = "A sequence that has started playing cannot take more tweens.";
  } else if (tween.parent != nullptr) {
    refusal = "The tween is already in a sequence.";
  } else if (tween.Playhead() >= 0.0) {
    refusal = "Only a tween that has not played yet can join a sequence.";
  }
  auto owned = std::find_if(tweens_.rbegin(), tweens_.rend(), [&tween](const auto& entry) { return entry.get() == &tween; });
  if (refusal == nullptr && owned == tweens_.rend()) refusal = "The tween is not one of this manager's.";
  if (refusal != nullptr) {
    Log::Error(refusal);
    return false;
  }
  // An endless Span is infinite and would make the sequence's duration infinite in Insert.
  if (tween.LoopCount() < 0) {
    Log::Error("An endless tween cannot be part of a sequence's timeline; it plays once there.");
    tween.loops = 1;
  }
  // The object itself does not move, so its slot and handles stay valid; only the entry in tweens_
  // becomes null.
  static_cast<SequenceState&>(sequence).Insert(start, std::move(*owned));
  needsCompaction_ = true;
  return true;
}

int TweenManager::KillTweensOf(const TweenTarget& target, bool complete) {
  if (target.IsNone()) return 0;
  int count = 0;
  // Completing runs callbacks that may add tweens; those are not of this kill.
  const size_t size = tweens_.size();
  for (size_t i = 0; i < size; ++i) {
    TweenState* state = tweens_[i].get();
    if (state == nullptr || state->killed || !(state->target == target)) continue;
    Kill(*state, complete);
    ++count;
  }
  return count;
}

size_t TweenManager::Count() const {
  return static_cast<size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& state) { return state && !state->killed; }));
}

void TweenManager::Update(UpdateType type) {
  const double scaled = Time::DeltaTime();
  const double unscaled = Time::UnscaledDeltaTime();
  // Tweens added by callbacks during this step wait for the next one.
  const size_t size = tweens_.size();
  for (size_t i = 0; i < size; ++i) {
    TweenState* state = tweens_[i].get();
    if (state == nullptr || state->killed || state->paused || state->updateType != type) continue;
    if (!state->target.IsLive()) {
      Kill(*state, false);
      continue;
    }
    const double delta = state->ignoreTimeScale ? unscaled : scaled;
    // An unplayed tween has a playhead of -1, so it counts from 0: a first delta of 0.02 gives
    // 0.02, not -0.98.
    state->MoveTo(std::max(state->Playhead(), 0.0) + delta);
    if (!state->killed && (state->IsComplete() || !state->target.IsLive())) Kill(*state, false);
  }
  if (needsCompaction_) Compact();
}

void TweenManager::Compact() {
  std::erase_if(tweens_, [](const auto& state) { return state == nullptr || state->killed; });
  needsCompaction_ = false;
}

}  // namespace engine::tween
