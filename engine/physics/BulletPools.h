#pragma once

#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>

namespace engine {

/// Construction settings for a Bullet world's collision configuration that keeps this many contacts and pair
/// algorithms ready. Bullet's default of 4096 each lays out and touches megabytes when the world is made, for
/// the few dozen pairs our worlds hold; a pool that runs short falls back to the heap.
inline btDefaultCollisionConstructionInfo BulletPools(int pooled) {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = pooled;
  info.m_defaultMaxCollisionAlgorithmPoolSize = pooled;
  return info;
}

}  // namespace engine
