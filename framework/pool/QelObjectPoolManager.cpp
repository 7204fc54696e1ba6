/*
 * Reuses instances of templates instead of building a new one for every request. An instance moves
 * between two records: a queue of idle ones per template in pooledObjects_, and the map of
 * handed-out ones in spawnedObjects_. Spawn takes from the queue's front, or builds when no live
 * one is left, and enters the instance in the map; Recycle moves it to the queue's back. The bulk
 * recycles collect a list first and then go through Recycle one by one. Instance() supplies the
 * manager and its inactive container.
 */
#include "framework/pool/QelObjectPoolManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"

namespace Qelvane::Plugins::QelObjectPool {

using engine::GameObject;
using engine::Ref;
using engine::Template;

QelObjectPoolManager& QelObjectPoolManager::Instance() {
  if (!instance_.IsLive()) {
    instance_ = engine::Engine::Current().GetScene().FindFirstActive<QelObjectPoolManager>();
    // A manager due for destruction this frame is as good as gone.
    if (!instance_.IsLive())
      instance_ = GameObject::Create("QelObjectPoolManager")->AddComponent<QelObjectPoolManager>();
  }
  QelObjectPoolManager& manager = *instance_;
  // Checked on every call, because the manager is kept across scene loads and its container is
  // not. Idle instances lost with the old container leave dead references, which Spawn and the
  // counts pass over.
  if (!manager.pooledObjectsContainer_.IsLive()) CreatePooledObjectsContainer(manager);
  return manager;
}

void QelObjectPoolManager::OnCreate() {
  Component::OnCreate();
  GetGameObject().KeepAcrossSceneLoads();
  // Set before the start-up pools are made, since CreatePool reaches the manager through
  // Instance().
  instance_ = this;
  if (StartupPoolMode == StartupPoolModes::Awake) CreateStartupPools();
}

void QelObjectPoolManager::OnStart() {
  Component::OnStart();
  if (StartupPoolMode == StartupPoolModes::Start) CreateStartupPools();
}

void QelObjectPoolManager::CreatePooledObjectsContainer(QelObjectPoolManager& manager) {
  GameObject* container = GameObject::Create("PooledObjects");
  // Made inactive while still empty, so an instance placed in it later does not become active
  // there.
  container->SetActive(false);
  manager.pooledObjectsContainer_ = container;
}

void QelObjectPoolManager::CreatePool(const Template& prefab, int initialPoolSize) {
  QelObjectPoolManager& manager = Instance();
  // An existing pool is not topped up: asking for 10 when a pool of 1 exists leaves it as it is.
  if (manager.pooledObjects_.contains(&prefab)) return;
  // Node-based map: the list stays where it is while the template's builder runs.
  auto& idle = manager.pooledObjects_[&prefab];
  // Each pool needs its pose entry, because Spawn reads it with at(), which throws when the key is
  // missing.
  manager.poolTransformDefaults_[&prefab] = {prefab.LocalPosition(), prefab.LocalScale(), prefab.LocalRotation()};
  // Built straight under the inactive container, so nothing of an idle instance runs until it is first spawned.
  while (static_cast<int>(idle.size()) < initialPoolSize)
    idle.emplace_back(prefab.Instantiate(manager.pooledObjectsContainer_.Get()));
}

void QelObjectPoolManager::CreateStartupPools() {
  QelObjectPoolManager& manager = Instance();
  if (manager.startupPoolsCreated_) return;
  // Set before the loop, so a call that arrives while the pools are being built returns at once.
  manager.startupPoolsCreated_ = true;
  for (const StartupPool& pool : manager.StartupPools)
    if (pool.Prefab != nullptr) CreatePool(*pool.Prefab, pool.Size);
}

GameObject* QelObjectPoolManager::Spawn(const Template& prefab, GameObject* parent) {
  QelObjectPoolManager& manager = Instance();
  const auto pool = manager.pooledObjects_.find(&prefab);
  if (pool == manager.pooledObjects_.end()) {
    // The second call finds the new pool and takes its single idle instance, so this recursion
    // goes one level deep.
    CreatePool(prefab, 1);
    return Spawn(prefab, parent);
  }
  const PooledObjectTransform pose = manager.poolTransformDefaults_.at(&prefab);

  GameObject* obj = nullptr;
  auto& idle = pool->second;
  // With two destroyed entries ahead of live A and B, both are dropped, A is taken and B stays.
  // The instance leaves the queue before it is reparented, so a Spawn made from its OnEnable
  // cannot take it too.
  while (obj == nullptr && !idle.empty()) {
    const Ref<GameObject> candidate = idle.front();
    idle.pop_front();
    if (candidate.IsLive()) obj = candidate.Get();
  }
  if (obj != nullptr)
    obj->SetParent(parent, false);
  else
    obj = prefab.Instantiate(parent);

  engine::Transform& transform = obj->GetTransform();
  // The pose is local, and a reused instance still carries the one its last user left, so all
  // three parts are written again.
  transform.SetLocalPosition(pose.DefaultPosition);
  transform.SetLocalRotation(pose.DefaultRotation);
  transform.SetLocalScale(pose.DefaultScale);
  // The template is stored with the instance so that Recycle can find the right queue from the
  // object alone.
  manager.spawnedObjects_.insert_or_assign(obj->GetInstanceId(), SpawnedObject{obj, &prefab});
  return obj;
}

void QelObjectPoolManager::Recycle(GameObject* obj) {
  if (obj == nullptr) return;
  QelObjectPoolManager& manager = Instance();
  const int id = obj->GetInstanceId();
  // Moving the object under the container runs its OnDisable, which may recycle it again; it is already being
  // parked, and destroying it as "not handed out" would lose a healthy instance.
  if (std::find(manager.recycling_.begin(), manager.recycling_.end(), id) != manager.recycling_.end()) return;

  const auto spawned = manager.spawnedObjects_.find(id);
  if (spawned == manager.spawnedObjects_.end()) {
    engine::Object::Destroy(obj);
    return;
  }
  // The template is read before the erase, which invalidates the iterator.
  manager.pooledObjects_[spawned->second.prefab].emplace_back(obj);
  manager.spawnedObjects_.erase(id);
  // Listed only while SetParent runs; an id left behind would make every later recycle of this
  // object do nothing. It is a list because an OnDisable may recycle other objects, which nests
  // these calls.
  manager.recycling_.push_back(id);
  obj->SetParent(manager.pooledObjectsContainer_.Get(), false);
  std::erase(manager.recycling_, id);
}

void QelObjectPoolManager::ForgetDestroyedSpawned() {
  // A handed-out instance can be destroyed behind the pool's back (a scene unload takes it with its parent). Its
  // entry is dead weight: counting it would be wrong and recycling it would park a corpse.
  engine::OrderedMap<int, SpawnedObject> live;
  // Rebuilt in the same order, which RecycleAll and GetSpawned depend on. With 2 of 5 entries
  // destroyed, the sizes 3 and 5 differ and the map is replaced.
  for (const auto& [id, spawned] : spawnedObjects_)
    if (spawned.object.IsLive()) live.emplace(id, spawned);
  if (live.size() != spawnedObjects_.size()) spawnedObjects_ = std::move(live);
}

void QelObjectPoolManager::RecycleAll(const Template& prefab) { RecycleEach(GetSpawned(prefab)); }

void QelObjectPoolManager::RecycleAll() {
  QelObjectPoolManager& manager = Instance();
  manager.ForgetDestroyedSpawned();
  // Collected first, because Recycle erases from spawnedObjects_ and would disturb a loop running
  // over it.
  std::vector<GameObject*> spawned;
  for (const auto& [id, entry] : manager.spawnedObjects_) spawned.push_back(entry.object.Get());
  RecycleEach(spawned);
}

void QelObjectPoolManager::RecycleEach(const std::vector<GameObject*>& objects) {
  // A callback of an earlier object may have recycled a later one already; taking it back twice would destroy it.
  for (GameObject* obj : objects)
    if (IsSpawned(obj)) Recycle(obj);
}

bool QelObjectPoolManager::IsSpawned(const GameObject* obj) {
  if (obj == nullptr) return false;
  return Instance().spawnedObjects_.contains(obj->GetInstanceId());
}

int QelObjectPoolManager::CountPooled(const Template& prefab) {
  std::vector<GameObject*> pooled;
  // Counts through GetPooled rather than the queue's size, which may include destroyed instances.
  return static_cast<int>(GetPooled(prefab, pooled).size());
}

int QelObjectPoolManager::CountSpawned(const Template& prefab) {
  std::vector<GameObject*> spawned;
  return static_cast<int>(GetSpawned(prefab, spawned).size());
}

int QelObjectPoolManager::CountAllPooled() {
  int count = 0;
  for (const auto& [prefab, idle] : Instance().pooledObjects_)
    count += static_cast<int>(
        std::count_if(idle.begin(), idle.end(), [](const Ref<GameObject>& obj) { return obj.IsLive(); }));
  return count;
}

std::vector<GameObject*>& QelObjectPoolManager::GetPooled(const Template& prefab, std::vector<GameObject*>& list,
                                                          bool appendList) {
  if (!appendList) list.clear();
  QelObjectPoolManager& manager = Instance();
  // Looked up with find, since operator[] would add an empty pool without a pose; CreatePool would
  // then skip the template and Spawn would throw.
  const auto pool = manager.pooledObjects_.find(&prefab);
  if (pool == manager.pooledObjects_.end()) return list;
  for (const Ref<GameObject>& obj : pool->second)
    if (obj.IsLive()) list.push_back(obj.Get());
  return list;
}

std::vector<GameObject*> QelObjectPoolManager::GetPooled(const Template& prefab) {
  std::vector<GameObject*> list;
  GetPooled(prefab, list);
  return list;
}

std::vector<GameObject*>& QelObjectPoolManager::GetSpawned(const Template& prefab, std::vector<GameObject*>& list,
                                                           bool appendList) {
  if (!appendList) list.clear();
  QelObjectPoolManager& manager = Instance();
  // Done before the loop, so the entries it reads are live.
  manager.ForgetDestroyedSpawned();
  for (const auto& [id, spawned] : manager.spawnedObjects_)
    if (spawned.prefab == &prefab) list.push_back(spawned.object.Get());
  return list;
}

std::vector<GameObject*> QelObjectPoolManager::GetSpawned(const Template& prefab) {
  std::vector<GameObject*> list;
  GetSpawned(prefab, list);
  return list;
}

void QelObjectPoolManager::DestroyPooled(const Template& prefab) {
  QelObjectPoolManager& manager = Instance();
  const auto pool = manager.pooledObjects_.find(&prefab);
  if (pool == manager.pooledObjects_.end()) return;
  for (const Ref<GameObject>& obj : pool->second) engine::Object::Destroy(obj.Get());
  // The emptied queue stays in the map, so the next Spawn builds a new instance and still has the
  // recorded pose.
  pool->second.clear();
}

void QelObjectPoolManager::DestroyAll(const Template& prefab) {
  // The order matters: recycling first moves handed-out instances into the idle queue. With 3
  // handed out and 2 idle, DestroyPooled then finds 5.
  RecycleAll(prefab);
  DestroyPooled(prefab);
}

}  // namespace Qelvane::Plugins::QelObjectPool
