/*
 * Checks that a pooled effect carrying an AutoRecycler returns to its pool when it is deactivated,
 * directly or through its parent, and that destroying it does not put it back.
 */
#include "gameplay/helpers/AutoRecycler.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "framework/pool/QelObjectPoolManager.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::GameObject;
using Game::Scripts::Helpers::AutoRecycler;
using Pool = Qelvane::Plugins::QelObjectPool::QelObjectPoolManager;

class AutoRecyclerTest : public ::testing::Test {
 protected:
  // Declared before the engine: the pool's template outlives it.
  engine::Template effect{"Effect", [](GameObject& root) { root.AddComponent<AutoRecycler>(); }};
  // Members are destroyed in reverse order, so the engine goes first, then this recorder and the
  // template last.
  testing_support::LogRecorder recorder;
  testing_support::SimulatedEngine sim;
};

TEST_F(AutoRecyclerTest, DisablingTheObjectOrItsParentReturnsItToThePool) {
  GameObject* instance = Pool::Spawn(effect);
  instance->SetActive(false);
  // No frame is stepped before these counts, so the return has to happen inside SetActive itself.
  EXPECT_EQ(Pool::CountSpawned(effect), 0);
  EXPECT_EQ(Pool::CountPooled(effect), 1);

  instance->SetActive(true);
  GameObject* parent = GameObject::Create("Parent");
  GameObject* again = Pool::Spawn(effect, parent);
  EXPECT_EQ(again, instance) << "the pooled one comes back";
  parent->SetActive(false);
  EXPECT_EQ(Pool::CountPooled(effect), 1);
  EXPECT_NE(again->Parent(), parent);
}

TEST_F(AutoRecyclerTest, ADestroyedObjectStaysOutOfThePool) {
  GameObject* instance = Pool::Spawn(effect);
  engine::Object::Destroy(instance);
  // The frame lets the destruction run its course before the counts are read.
  sim.StepFrames(1);
  EXPECT_EQ(Pool::CountPooled(effect), 0);
  EXPECT_EQ(Pool::CountSpawned(effect), 0);
  EXPECT_TRUE(recorder.Entries().empty());
}

}  // namespace
