/*
 * Checks that a pooled particle effect returns itself to the pool when its particles have died out
 * or when it is stopped from outside, and that it does so again after being reused.
 */
#include "gameplay/helpers/RecyclingParticleBehaviour.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/ParticleSystem.h"
#include "framework/pool/QelObjectPoolManager.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::GameObject;
using engine::ParticleSystem;
using Game::Zintar::Scripts::Behaviours::RecyclingParticleBehaviour;
using Pool = Qelvane::Plugins::QelObjectPool::QelObjectPoolManager;

class RecyclingParticleBehaviourTest : public ::testing::Test {
 protected:
  // Declared before the engine: the pool's template outlives it.
  engine::Template burst{"Burst", [](GameObject& root) {
                           root.AddComponent<ParticleSystem>(ParticleSystemDesc());
                           root.AddComponent<RecyclingParticleBehaviour>();
                         }};
  testing_support::SimulatedEngine sim;

  static engine::ParticleSystemDesc ParticleSystemDesc() {
    // All five particles come from the opening burst and live 0.5 s, so the effect is over soon
    // after half a second.
    return {.duration = 0.5f, .loop = false, .startLifetime = 0.5f, .rateOverTime = 0.0f, .burstCount = 5};
  }
};

TEST_F(RecyclingParticleBehaviourTest, TheEffectGoesBackToThePoolOnceItsLastParticleIsGoneEachTimeItPlays) {
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    GameObject* instance = Pool::Spawn(burst);
    ASSERT_TRUE(instance->GetComponent<ParticleSystem>()->IsPlaying());
    // At 0.3 s the particles are still within their 0.5 s life; the next 0.5 s brings the total to
    // 0.8 s, past their end.
    sim.StepSeconds(0.3);
    EXPECT_EQ(Pool::CountSpawned(burst), 1) << "its particles are still alive";
    sim.StepSeconds(0.5);
    EXPECT_EQ(Pool::CountSpawned(burst), 0);
    // In the second round a count of one also shows that the pooled instance was reused; a fresh
    // one would have made it two.
    EXPECT_EQ(Pool::CountPooled(burst), 1);
  }
}

TEST_F(RecyclingParticleBehaviourTest, AStopFromOutsideAlsoReturnsIt) {
  GameObject* instance = Pool::Spawn(burst);
  instance->GetComponent<ParticleSystem>()->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
  // Stopping with a clear leaves no particle to wait for, so one frame is enough.
  sim.StepFrames(1);
  EXPECT_EQ(Pool::CountPooled(burst), 1);
}

}  // namespace
