#pragma once

#include "framework/pool/QelObjectPoolManager.h"

namespace Qelvane::Plugins::QelObjectPool {

/// Shorthands over QelObjectPoolManager for call sites that read better template-first or instance-first.
namespace ObjectPoolExtensions {

/// QelObjectPoolManager::Spawn at the top level.
inline engine::GameObject* Spawn(const engine::Template& prefab) { return QelObjectPoolManager::Spawn(prefab); }

/// QelObjectPoolManager::Spawn under parent.
inline engine::GameObject* Spawn(const engine::Template& prefab, engine::GameObject* parent) {
  return QelObjectPoolManager::Spawn(prefab, parent);
}

/// QelObjectPoolManager::Spawn<T> at the top level.
template <class T>
T* Spawn(const engine::Template& prefab) {
  return QelObjectPoolManager::Spawn<T>(prefab);
}

/// QelObjectPoolManager::Recycle.
inline void Recycle(engine::GameObject* obj) { QelObjectPoolManager::Recycle(obj); }

}  // namespace ObjectPoolExtensions

}  // namespace Qelvane::Plugins::QelObjectPool
