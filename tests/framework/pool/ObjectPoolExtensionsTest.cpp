/*
 * Checks that the short spawn and recycle calls act on the same pool the manager reports on, by
 * calling through one and counting through the other.
 */
#include <gtest/gtest.h>

#include "engine/core/Template.h"
#include "framework/pool/ObjectPoolExtensions.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::GameObject;
using Qelvane::Plugins::QelObjectPool::QelObjectPoolManager;
namespace ObjectPoolExtensions = Qelvane::Plugins::QelObjectPool::ObjectPoolExtensions;

class ObjectPoolExtensionsTest : public ::testing::Test {
 protected:
  // Declared before the engine, so the pool's template outlives its shutdown.
  engine::Template shot{"Shot", nullptr};
  testing_support::SimulatedEngine sim;
};

TEST_F(ObjectPoolExtensionsTest, EachFormReachesThePool) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* top = ObjectPoolExtensions::Spawn(shot);
  GameObject* placed = ObjectPoolExtensions::Spawn(shot, parent);
  engine::Transform* third = ObjectPoolExtensions::Spawn<engine::Transform>(shot);
  EXPECT_EQ(top->Parent(), nullptr);
  EXPECT_EQ(placed->Parent(), parent);
  EXPECT_TRUE(QelObjectPoolManager::IsSpawned(&third->GetGameObject()));
  EXPECT_EQ(QelObjectPoolManager::CountSpawned(shot), 3);

  ObjectPoolExtensions::Recycle(placed);
  EXPECT_EQ(QelObjectPoolManager::CountPooled(shot), 1);
  // The recycled instance was the one idle entry, so it comes back instead of a new one.
  EXPECT_EQ(ObjectPoolExtensions::Spawn(shot), placed);
}

}  // namespace
