#pragma once

#include <deque>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/base/OrderedMap.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class Template;
}

namespace Qelvane::Plugins::QelObjectPool {

/// When a manager makes its start-up pools.
enum class StartupPoolModes : int {
  Awake = 0,         // when the component is created
  Start = 1,         // when it starts, before its first frame
  CallManually = 2,  // only when CreateStartupPools is called
};

/// A pool the scene's authors want made at start-up.
struct StartupPool {
  /// Instances made up front.
  int Size = 0;
  /// The template to pool; must outlive the pool. A null entry is skipped.
  const engine::Template* Prefab = nullptr;
};

/// A template's root pose, recorded when its pool is made and given to every instance it hands out.
struct PooledObjectTransform {
  /// Local position in metres.
  engine::Vector3 DefaultPosition{0.0f};
  /// Local scale.
  engine::Vector3 DefaultScale{1.0f};
  /// Local rotation.
  engine::Quaternion DefaultRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

/// Keeps reusable instances of templates, keyed by the template itself (which must outlive its pool). An idle
/// instance waits under one inactive top-level container, "PooledObjects"; a handed-out one lives under the
/// parent it was spawned to. The pool never touches an object's own active flag, so moving it in and out of the
/// container is what runs its components' OnDisable and OnEnable, inside Recycle and Spawn.
/// Every operation is static and works on Instance(). Main thread only.
class QelObjectPoolManager final : public engine::Component {
 public:
  /// When the start-up pools are made; set it before the component is created (in the scene's template).
  StartupPoolModes StartupPoolMode = StartupPoolModes::Awake;
  /// The pools to make at start-up.
  std::vector<StartupPool> StartupPools;

  /// The cached manager, else the scene's first active one, else a new top-level "QelObjectPoolManager". Makes
  /// the container again whenever it has been destroyed (a scene unload takes it). Valid until the end of the frame.
  static QelObjectPoolManager& Instance();

  /// Makes a pool of initialPoolSize idle instances and records the template's pose; nothing when it has one.
  static void CreatePool(const engine::Template& prefab, int initialPoolSize);
  /// Makes each StartupPools entry's pool, in order; once per manager.
  static void CreateStartupPools();

  /// Hands out the oldest live idle instance (or a new one) under parent (null: the top level) at the template's
  /// recorded local pose. Makes the pool first when the template has none. Valid until the end of the frame.
  static engine::GameObject* Spawn(const engine::Template& prefab, engine::GameObject* parent = nullptr);
  /// Spawn, returning the instance's component of type T (null when it has none).
  template <class T>
  static T* Spawn(const engine::Template& prefab, engine::GameObject* parent = nullptr);

  /// Takes a handed-out instance back under the container, keeping its local pose; destroys (at the end of the
  /// frame) any object the pool did not hand out or has taken back already. A recycle that arrives while the
  /// object is already being taken back (from its own OnDisable) does nothing. Null is ignored.
  static void Recycle(engine::GameObject* obj);
  /// Recycle of the component's object.
  template <class T>
  requires std::is_base_of_v<engine::Component, T>
  static void Recycle(T* component);
  /// Takes back every handed-out instance of the template, in the order they were handed out.
  static void RecycleAll(const engine::Template& prefab);
  /// Takes back every handed-out instance of every template.
  static void RecycleAll();

  /// Whether the pool handed the object out and has not taken it back.
  static bool IsSpawned(const engine::GameObject* obj);
  /// Live idle instances of the template; 0 when it has no pool.
  static int CountPooled(const engine::Template& prefab);
  /// Live handed-out instances of the template.
  static int CountSpawned(const engine::Template& prefab);
  /// Live idle instances of every pool together.
  static int CountAllPooled();

  /// Appends the template's live idle instances, oldest first, to list (cleared first unless appendList).
  static std::vector<engine::GameObject*>& GetPooled(const engine::Template& prefab,
                                                     std::vector<engine::GameObject*>& list, bool appendList = false);
  /// The template's live idle instances in a new list.
  static std::vector<engine::GameObject*> GetPooled(const engine::Template& prefab);
  /// GetPooled of the instances' components of type T.
  template <class T>
  requires std::is_base_of_v<engine::Component, T>
  static std::vector<T*>& GetPooled(const engine::Template& prefab, std::vector<T*>& list, bool appendList = false);
  /// Appends the template's live handed-out instances, in the order they were handed out, to list (cleared first
  /// unless appendList).
  static std::vector<engine::GameObject*>& GetSpawned(const engine::Template& prefab,
                                                      std::vector<engine::GameObject*>& list, bool appendList = false);
  /// The template's live handed-out instances in a new list.
  static std::vector<engine::GameObject*> GetSpawned(const engine::Template& prefab);
  /// GetSpawned of the instances' components of type T.
  template <class T>
  requires std::is_base_of_v<engine::Component, T>
  static std::vector<T*>& GetSpawned(const engine::Template& prefab, std::vector<T*>& list, bool appendList = false);

  /// Destroys (at the end of the frame) every idle instance of the template; the pool and its pose remain.
  static void DestroyPooled(const engine::Template& prefab);
  /// RecycleAll, then DestroyPooled, of the template.
  static void DestroyAll(const engine::Template& prefab);

  /// Makes a new inactive top-level "PooledObjects" container for the manager; not kept across scene loads.
  static void CreatePooledObjectsContainer(QelObjectPoolManager& manager);

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  /// A handed-out instance and the template it came from.
  struct SpawnedObject {
    engine::Ref<engine::GameObject> object;
    const engine::Template* prefab = nullptr;
  };

  /// Forgets handed-out instances that were destroyed behind the pool's back.
  void ForgetDestroyedSpawned();
  /// Recycles each object that is still handed out when its turn comes.
  static void RecycleEach(const std::vector<engine::GameObject*>& objects);
  template <class T>
  static std::vector<T*>& CollectComponents(const std::vector<engine::GameObject*>& objects, std::vector<T*>& list,
                                            bool appendList);

  static inline engine::Ref<QelObjectPoolManager> instance_;

  /// Idle instances per template, oldest first; destroyed entries are dropped when Spawn reaches them.
  std::unordered_map<const engine::Template*, std::deque<engine::Ref<engine::GameObject>>> pooledObjects_;
  std::unordered_map<const engine::Template*, PooledObjectTransform> poolTransformDefaults_;
  /// Handed-out instances by instance id (never reused), in the order they were handed out.
  engine::OrderedMap<int, SpawnedObject> spawnedObjects_;
  /// Instance ids of the objects being moved under the container right now.
  std::vector<int> recycling_;
  bool startupPoolsCreated_ = false;
  engine::Ref<engine::GameObject> pooledObjectsContainer_;
};

template <class T>
T* QelObjectPoolManager::Spawn(const engine::Template& prefab, engine::GameObject* parent) {
  return Spawn(prefab, parent)->template GetComponent<T>();
}

template <class T>
requires std::is_base_of_v<engine::Component, T>
void QelObjectPoolManager::Recycle(T* component) {
  if (component != nullptr) Recycle(&component->GetGameObject());
}

template <class T>
requires std::is_base_of_v<engine::Component, T> std::vector<T*>
&QelObjectPoolManager::GetPooled(const engine::Template& prefab, std::vector<T*>& list, bool appendList) {
  return CollectComponents(GetPooled(prefab), list, appendList);
}

template <class T>
requires std::is_base_of_v<engine::Component, T> std::vector<T*>
&QelObjectPoolManager::GetSpawned(const engine::Template& prefab, std::vector<T*>& list, bool appendList) {
  return CollectComponents(GetSpawned(prefab), list, appendList);
}

template <class T>
std::vector<T*>& QelObjectPoolManager::CollectComponents(const std::vector<engine::GameObject*>& objects,
                                                         std::vector<T*>& list, bool appendList) {
  if (!appendList) list.clear();
  for (engine::GameObject* object : objects)
    if (T* component = object->GetComponent<T>()) list.push_back(component);
  return list;
}

}  // namespace Qelvane::Plugins::QelObjectPool
