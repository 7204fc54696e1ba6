#pragma once

#include <string>

#include "framework/coroutine/CoroutineController.h"

namespace Qelvane::Plugins::QelCoroutine {

/// Shorthands over CoroutineController, for call sites that read better action-first.
namespace ActionExtensions {

/// Runs the action after time seconds of real time; never overrides a registered key.
inline void DoAfterGivenTime(CoroutineController::Action action, float time, OptionalKey key = std::nullopt) {
  CoroutineController::DoAfterGivenTime(time, std::move(action), std::move(key), false, true);
}

}  // namespace ActionExtensions

/// Shorthands over CoroutineController, for call sites that read better routine-first.
namespace EnumeratorExtensions {

inline void StartCoroutine(engine::Routine routine) { CoroutineController::StartCoroutine(std::move(routine)); }

inline void StartCoroutine(engine::Routine routine, std::same_as<bool> auto overrideIfExists,
                           FinishedCallback onFinished = {}) {
  CoroutineController::StartCoroutine(std::move(routine), overrideIfExists, std::move(onFinished));
}

inline void StartCoroutine(engine::Routine routine, OptionalKey key, bool overrideIfExists = false,
                           FinishedCallback onFinished = {}) {
  CoroutineController::StartCoroutine(std::move(routine), std::move(key), overrideIfExists, std::move(onFinished));
}

inline void StopCoroutine(const engine::Routine& routine) { CoroutineController::StopCoroutine(routine); }

/// Stops by the key; the routine is not looked at.
inline void StopCoroutine(const engine::Routine&, const std::string& key) { CoroutineController::StopCoroutine(key); }

}  // namespace EnumeratorExtensions

}  // namespace Qelvane::Plugins::QelCoroutine
