/*
 * Provides the one object that the registry's routines run on and mirrors the registered keys. The
 * first Instance call creates it; from then on the controller's start and finish events add and
 * remove keys in the mirror list, and the object's destruction empties the registry.
 */
#include "framework/coroutine/CoroutineWorker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/coroutine/CoroutineController.h"

namespace Qelvane::Plugins::QelCoroutine {
namespace {

engine::Ref<CoroutineWorker> instance;

}  // namespace

CoroutineWorker& CoroutineWorker::Instance() {
  if (!instance) {
    engine::GameObject* object = engine::GameObject::Create("_CoroutineWorker");
    instance = object->AddComponent<CoroutineWorker>();
    object->KeepAcrossSceneLoads();
  }
  return *instance;
}

void CoroutineWorker::OnCreate() {
  // Bound to this component, so the subscriptions end with it; the worker lives as long as the engine.
  CoroutineController::CoroutineStarted().Subscribe(this, &CoroutineWorker::OnCoroutineStarted);
  CoroutineController::CoroutineFinished().Subscribe(this, &CoroutineWorker::OnCoroutineFinished);
}

void CoroutineWorker::OnDestroy() { CoroutineController::ForgetAll(); }

void CoroutineWorker::OnCoroutineStarted(QelCoroutine& coroutine) { activeCoroutines_.push_back(coroutine.Key); }

void CoroutineWorker::OnCoroutineFinished(QelCoroutine& coroutine, bool) {
  // Removes a single match; a finish whose key is not in the list changes nothing.
  auto it = std::find(activeCoroutines_.begin(), activeCoroutines_.end(), coroutine.Key);
  if (it != activeCoroutines_.end()) activeCoroutines_.erase(it);
}

}  // namespace Qelvane::Plugins::QelCoroutine
