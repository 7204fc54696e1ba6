#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/routine/Routine.h"
#include "framework/coroutine/QelCoroutine.h"

namespace Qelvane::Plugins::QelCoroutine {

/// A key, or none for an untracked routine.
using OptionalKey = std::optional<std::string>;

/// Keyed delayed actions and routines on the main loop. At most one registered routine per key exists
/// in the whole app; a second start under a registered key is refused, or replaces the first with
/// override. Every routine runs on the hidden worker object. Forms that take an owner bind the work to
/// that component: once it is destroyed, nothing of it runs any more.
class CoroutineController {
 public:
  using Action = std::function<void()>;
  using Predicate = std::function<bool()>;

  /// Raised after a routine has been registered and started.
  static engine::EventView<QelCoroutine&> CoroutineStarted();
  /// Raised when a registered routine leaves the registry: true at once when stopped, false at its end.
  static engine::EventView<QelCoroutine&, bool> CoroutineFinished();

  /// Registers the routine under its generated key. The flag is a real bool only, so a key text can
  /// never slip into it.
  static void StartCoroutine(engine::Routine routine) { StartCoroutine(std::move(routine), std::nullopt); }
  static void StartCoroutine(engine::Routine routine, std::same_as<bool> auto overrideIfExists,
                             FinishedCallback onFinished = {}) {
    StartCoroutine(std::move(routine), std::nullopt, overrideIfExists, std::move(onFinished));
  }
  /// Registers the routine under key (its generated key when none is given).
  static void StartCoroutine(engine::Routine routine, OptionalKey key, bool overrideIfExists = false,
                             FinishedCallback onFinished = {});
  /// The same, bound to owner.
  static void StartCoroutine(engine::Handle owner, engine::Routine routine, OptionalKey key,
                             bool overrideIfExists = false, FinishedCallback onFinished = {});

  static void StopCoroutine(const std::string& key);
  /// Stops the routine registered under the routine's generated key; nothing for a null routine.
  static void StopCoroutine(const engine::Routine& routine);
  static bool IsCoroutineRunning(const std::string& key);
  static bool IsCoroutineRunning(const engine::Routine& routine);
  /// The defining class name followed by the routine's name; "" for a null routine.
  static std::string GenerateKey(const engine::Routine& routine);

  /// Runs the action after time seconds (real time when ignoreTimeScale); untracked without a key.
  static void DoAfterGivenTime(float time, Action actionToInvoke, OptionalKey key = std::nullopt,
                               bool overrideIfExists = false, bool ignoreTimeScale = false);
  static void DoAfterGivenTime(engine::Handle owner, float time, Action actionToInvoke, OptionalKey key = std::nullopt,
                               bool overrideIfExists = false, bool ignoreTimeScale = false);
  /// Runs the action after a wait as long as one physics step (read at the call), not after a step.
  static void DoAfterFixedUpdate(Action actionToInvoke, OptionalKey key = std::nullopt, bool ignoreTimeScale = false);
  static void DoAfterFixedUpdate(engine::Handle owner, Action actionToInvoke, OptionalKey key = std::nullopt,
                                 bool ignoreTimeScale = false);
  /// Runs the action in the first frame in which the predicate holds.
  static void DoAfterCondition(Predicate predicate, Action actionToInvoke, OptionalKey key = std::nullopt);
  static void DoAfterCondition(engine::Handle owner, Predicate predicate, Action actionToInvoke,
                               OptionalKey key = std::nullopt);

  /// The registry, by key.
  static const std::unordered_map<std::string, std::shared_ptr<QelCoroutine>>& Coroutines();

 private:
  friend class QelCoroutine;
  friend class CoroutineWorker;

  /// Drops every registration; the worker's end takes all routines with it.
  static void ForgetAll();

  static void Start(engine::Handle owner, engine::Routine routine, OptionalKey key, bool overrideIfExists,
                    FinishedCallback onFinished);
  static void RegisteringStart(const std::string& key, engine::Routine routine, FinishedCallback onFinished,
                               engine::Handle owner);
  static void RunUntracked(engine::Routine routine);
  static void OnCoroutineFinished(QelCoroutine& coroutine, bool isStopped);
  /// Releases the key of a routine that ended as stopped from inside (failure, owner gone).
  static void ReleaseEndedAsStopped(QelCoroutine& coroutine);
  static engine::Routine Wait(float time, Action actionToInvoke, engine::Handle owner);
  static engine::Routine WaitInRealtime(float time, Action actionToInvoke, engine::Handle owner);
  static engine::Routine WaitUntil(Predicate predicate, Action actionToInvoke, engine::Handle owner);
  static engine::Routine WaitRoutine(float time, bool ignoreTimeScale, Action actionToInvoke, engine::Handle owner);
};

}  // namespace Qelvane::Plugins::QelCoroutine
