#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"

namespace engine::tween {

class TweenState;

/// Plays every tween of the running game. The bring-up creates one; while it lives it is the current one,
/// the one the tween shortcuts and handles use, and it advances tweens in the frame's tween steps (normal,
/// late and fixed). A tween created during a frame first advances at the next step of its update type.
/// Destroying it drops every tween without callbacks.
class TweenManager {
 public:
  /// Becomes the current manager; the engine must outlive it.
  explicit TweenManager(Engine& engine);
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  /// The current manager; terminates with a logged exception when none exists.
  static TweenManager& Current();
  /// The current manager, or null.
  static TweenManager* TryCurrent();

  /// Takes a new tween or sequence (for the tween factories) and plays it from the next tween step.
  TweenId Add(std::unique_ptr<TweenState> state);
  /// The live tween a handle names, nested or not; null once it completed or was killed.
  TweenState* Find(TweenId id) const;
  /// Ends a top-level tween: with complete it jumps to the end and runs OnComplete first.
  void Kill(TweenState& state, bool complete);
  /// Nests a tween that has not played yet into a sequence that has not played yet, at `start` seconds;
  /// refused with an error otherwise.
  bool Nest(TweenState& sequence, TweenState& tween, double start);
  /// Kills every tween whose target is this one; returns how many.
  int KillTweensOf(const TweenTarget& target, bool complete);
  /// Top-level tweens and sequences that are still active (for leak reports and benchmarks).
  size_t Count() const;

 private:
  struct Slot {
    TweenState* state = nullptr;
    uint64_t serial = 0;
  };

  void Update(UpdateType type);
  void Register(TweenState& state);
  void Release(TweenState& state);
  void Compact();

  Engine& engine_;
  std::vector<Engine::HookId> hooks_;
  std::vector<std::unique_ptr<TweenState>> tweens_;
  std::vector<Slot> slots_ = std::vector<Slot>(1);  // slot 0 stays empty, so a default handle names nothing
  std::vector<uint32_t> freeSlots_;
  bool needsCompaction_ = false;
};

}  // namespace engine::tween
