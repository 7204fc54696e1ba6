/*
 * Keeps a registry of running coroutines by key, so that they can be found, replaced and stopped,
 * and announces their start and end. A keyed start goes through Start, which settles key
 * conflicts, to RegisteringStart, which creates and stores the handle. An entry leaves through
 * StopCoroutine, OnCoroutineFinished or ReleaseEndedAsStopped, which raise the finished event, or
 * through ForgetAll, which does not. The DoAfter methods wrap an action in a waiting routine and,
 * without a key, hand it to the worker outside the registry.
 */
#include "framework/coroutine/CoroutineController.h"

#include "engine/core/Time.h"
#include "framework/coroutine/CoroutineWorker.h"
#include "framework/log/QelLog.h"

namespace Qelvane::Plugins::QelCoroutine {
namespace {

using Qelvane::Plugins::QelLog::DebugLevels;

// The state shared by the static methods. The map holds one handle per key, under the handle's own
// Key.
struct Registry {
  engine::Event<QelCoroutine&> started;
  engine::Event<QelCoroutine&, bool> finished;
  std::unordered_map<std::string, std::shared_ptr<QelCoroutine>> coroutines;
  Qelvane::Plugins::QelLog::QelLog log{"CoroutineController", DebugLevels::Warning};
};

// Built on first use, so a call made while other static objects are being initialised still finds
// it ready.
Registry& State() {
  static Registry registry;
  return registry;
}

// The address is compared as well as the key, because after an override the same key may belong to
// a newer coroutine.
bool IsRegistered(const QelCoroutine& coroutine) {
  auto it = State().coroutines.find(coroutine.Key);
  return it != State().coroutines.end() && it->second.get() == &coroutine;
}

}  // namespace

engine::EventView<QelCoroutine&> CoroutineController::CoroutineStarted() { return State().started.View(); }

engine::EventView<QelCoroutine&, bool> CoroutineController::CoroutineFinished() { return State().finished.View(); }

const std::unordered_map<std::string, std::shared_ptr<QelCoroutine>>& CoroutineController::Coroutines() {
  return State().coroutines;
}

void CoroutineController::StartCoroutine(engine::Routine routine, OptionalKey key, bool overrideIfExists,
                                         FinishedCallback onFinished) {
  // The empty handle stands for no owner.
  Start({}, std::move(routine), std::move(key), overrideIfExists, std::move(onFinished));
}

void CoroutineController::StartCoroutine(engine::Handle owner, engine::Routine routine, OptionalKey key,
                                         bool overrideIfExists, FinishedCallback onFinished) {
  Start(owner, std::move(routine), std::move(key), overrideIfExists, std::move(onFinished));
}

void CoroutineController::Start(engine::Handle owner, engine::Routine routine, OptionalKey key, bool overrideIfExists,
                                FinishedCallback onFinished) {
  Registry& state = State();
  // Without a key the routine's kind serves as one, so a second unkeyed start of the same kind
  // collides with the first. It must be read before the routine is moved away below.
  std::string resolvedKey = key ? *key : GenerateKey(routine);
  if (state.coroutines.contains(resolvedKey)) {
    if (!overrideIfExists) {
      state.log.Error("Coroutine ALREADY exists! Key: " + resolvedKey +
                      "\nHint: You can override it or if you want multiple instances then give this coroutine a key!");
      return;
    }
    state.log.Info("Coroutine already exists! It will be OVERRIDEN! Key: " + resolvedKey);
    // The old entry is removed and its finished event raised, with true, before the new coroutine
    // starts.
    StopCoroutine(resolvedKey);
  }
  RegisteringStart(resolvedKey, std::move(routine), std::move(onFinished), owner);
}

void CoroutineController::RegisteringStart(const std::string& key, engine::Routine routine,
                                           FinishedCallback onFinished, engine::Handle owner) {
  Registry& state = State();
  state.log.Debug("Coroutine will be started. Key: " + key);
  auto coroutine = std::make_shared<QelCoroutine>(key, std::move(routine), std::move(onFinished), owner);
  // Through this handler a coroutine that ends by itself gets its entry removed.
  coroutine->Finished().Subscribe(&CoroutineController::OnCoroutineFinished);
  coroutine->Start();
  state.coroutines[key] = coroutine;
  // Raised after the entry is stored, so listeners can look the coroutine up by key. The local
  // pointer keeps the handle alive even if a listener stops it and so erases the entry.
  state.started.Raise(*coroutine);
}

void CoroutineController::StopCoroutine(const std::string& key) {
  Registry& state = State();
  auto it = state.coroutines.find(key);
  if (it == state.coroutines.end()) {
    state.log.Error("Coroutine does NOT exist! Key: " + key);
    return;
  }
  // This copy keeps the handle alive past the erase, for the listeners of the finished event.
  std::shared_ptr<QelCoroutine> coroutine = it->second;
  coroutine->Stop();
  // OnCoroutineFinished leaves the map alone when the end is a stop, so the entry is erased and
  // the event raised here.
  state.coroutines.erase(it);
  state.finished.Raise(*coroutine, true);
  state.log.Debug("Coroutine is STOPPED! Key: " + key);
}

// Looks up by kind and not by instance: it stops whatever is registered under that kind, and does
// not find a routine started under a key of its own. A null routine is ignored without a log
// entry.
void CoroutineController::StopCoroutine(const engine::Routine& routine) {
  if (routine.IsNull()) return;
  StopCoroutine(GenerateKey(routine));
}

bool CoroutineController::IsCoroutineRunning(const std::string& key) {
  auto it = State().coroutines.find(key);
  // A handle that is registered but no longer running counts as not running.
  return it != State().coroutines.end() && it->second->Running();
}

bool CoroutineController::IsCoroutineRunning(const engine::Routine& routine) {
  return IsCoroutineRunning(GenerateKey(routine));
}

std::string CoroutineController::GenerateKey(const engine::Routine& routine) { return routine.Kind(); }

void CoroutineController::OnCoroutineFinished(QelCoroutine& coroutine, bool isStopped) {
  // The handler is the registry's own and subscribed once per handle; drop it with the handle's end.
  coroutine.Finished().Unsubscribe(&CoroutineController::OnCoroutineFinished);
  // For a stop, the method that asked for it removes the entry and raises the event.
  if (isStopped) return;
  Registry& state = State();
  // This test also guards the lookup below, since operator[] would insert an empty entry for an
  // unknown key.
  if (!IsRegistered(coroutine)) {
    state.log.Error("Coroutine does NOT exist! Key: " + coroutine.Key);
    return;
  }
  // The map may hold the last reference. Without this copy the erase could destroy the coroutine,
  // along with the Key passed to it, before the event is raised.
  std::shared_ptr<QelCoroutine> keepAlive = state.coroutines[coroutine.Key];
  state.coroutines.erase(coroutine.Key);
  state.finished.Raise(coroutine, false);
}

// Ends an entry as StopCoroutine does, with true in the event, but does not call Stop. A coroutine
// that is not registered is passed over without a log entry.
void CoroutineController::ReleaseEndedAsStopped(QelCoroutine& coroutine) {
  if (!IsRegistered(coroutine)) return;
  std::shared_ptr<QelCoroutine> keepAlive = State().coroutines[coroutine.Key];
  State().coroutines.erase(coroutine.Key);
  State().finished.Raise(coroutine, true);
}

// Drops the registry's references without stopping the coroutines or raising the finished event.
void CoroutineController::ForgetAll() { State().coroutines.clear(); }

// Such a routine has no key, so the registry can neither find nor stop it, and it raises neither
// of the registry's events.
void CoroutineController::RunUntracked(engine::Routine routine) {
  CoroutineWorker::Instance().StartRoutine(std::move(routine));
}

engine::Routine CoroutineController::WaitRoutine(float time, bool ignoreTimeScale, Action actionToInvoke,
                                                 engine::Handle owner) {
  return ignoreTimeScale ? WaitInRealtime(time, std::move(actionToInvoke), owner)
                         : Wait(time, std::move(actionToInvoke), owner);
}

void CoroutineController::DoAfterGivenTime(float time, Action actionToInvoke, OptionalKey key, bool overrideIfExists,
                                           bool ignoreTimeScale) {
  DoAfterGivenTime(engine::Handle{}, time, std::move(actionToInvoke), std::move(key), overrideIfExists,
                   ignoreTimeScale);
}

void CoroutineController::DoAfterGivenTime(engine::Handle owner, float time, Action actionToInvoke, OptionalKey key,
                                           bool overrideIfExists, bool ignoreTimeScale) {
  engine::Routine wait = WaitRoutine(time, ignoreTimeScale, std::move(actionToInvoke), owner);
  // Unkeyed waits never collide, so several can run side by side; overrideIfExists has a meaning
  // only with a key.
  if (!key) {
    RunUntracked(std::move(wait));
    return;
  }
  Start(owner, std::move(wait), std::move(key), overrideIfExists, {});
}

void CoroutineController::DoAfterFixedUpdate(Action actionToInvoke, OptionalKey key, bool ignoreTimeScale) {
  DoAfterFixedUpdate(engine::Handle{}, std::move(actionToInvoke), std::move(key), ignoreTimeScale);
}

void CoroutineController::DoAfterFixedUpdate(engine::Handle owner, Action actionToInvoke, OptionalKey key,
                                             bool ignoreTimeScale) {
  // This is a timed wait as long as one fixed step, read at the moment of the call: with a step of
  // 0.02 it waits 0.02 seconds.
  engine::Routine wait = WaitRoutine(engine::Time::FixedDeltaTime(), ignoreTimeScale, std::move(actionToInvoke), owner);
  if (!key) {
    RunUntracked(std::move(wait));
    return;
  }
  // A key still registered is refused like any other start, so the registry never holds two under one key.
  Start(owner, std::move(wait), std::move(key), false, {});
}

void CoroutineController::DoAfterCondition(Predicate predicate, Action actionToInvoke, OptionalKey key) {
  DoAfterCondition(engine::Handle{}, std::move(predicate), std::move(actionToInvoke), std::move(key));
}

void CoroutineController::DoAfterCondition(engine::Handle owner, Predicate predicate, Action actionToInvoke,
                                           OptionalKey key) {
  engine::Routine wait = WaitUntil(std::move(predicate), std::move(actionToInvoke), owner);
  if (!key) {
    RunUntracked(std::move(wait));
    return;
  }
  // The false means that a wait already registered under this key stays and the new one is
  // refused.
  Start(owner, std::move(wait), std::move(key), false, {});
}

// The parameters are taken by value because the body resumes after the caller has returned, when
// references to its arguments could dangle.
engine::Routine CoroutineController::Wait(float time, Action actionToInvoke, engine::Handle owner) {
  co_yield engine::WaitForSeconds{time};
  // Checked after the wait, since the owner may be destroyed meanwhile. With no owner the action
  // runs, with a live owner it runs, and with a destroyed one it is skipped.
  if (actionToInvoke && (owner.IsNull() || engine::IsLive(owner))) actionToInvoke();
}

engine::Routine CoroutineController::WaitInRealtime(float time, Action actionToInvoke, engine::Handle owner) {
  co_yield engine::WaitForSecondsRealtime{time};
  if (actionToInvoke && (owner.IsNull() || engine::IsLive(owner))) actionToInvoke();
}

engine::Routine CoroutineController::WaitUntil(Predicate predicate, Action actionToInvoke, engine::Handle owner) {
  // The owner is copied into the lambda and not moved, as it is needed again after the wait.
  co_yield engine::WaitUntil{[predicate = std::move(predicate), owner] {
    // A predicate of a destroyed owner must not run either; the wait then ends without its action.
    if (!owner.IsNull() && !engine::IsLive(owner)) return true;
    // A missing predicate counts as fulfilled, so the wait ends at its first check.
    return !predicate || predicate();
  }};
  // The owner is tested again because the wait also ends when the owner is gone, and the action
  // must not run then.
  if (actionToInvoke && (owner.IsNull() || engine::IsLive(owner))) actionToInvoke();
}

}  // namespace Qelvane::Plugins::QelCoroutine
