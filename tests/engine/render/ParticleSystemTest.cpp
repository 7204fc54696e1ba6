/*
 * Steps a simulated engine through fixed frames and checks when particle systems emit, empty,
 * report their stop and move their particles. Systems start playing as soon as they are added, so
 * the transform has to be set beforehand. Every system made through the fixture appends its name
 * to a shared list when it stops, which lets the tests check both the number and the order of
 * reports.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::GameObject;
using engine::ParticleSystem;
using engine::ParticleSystemDesc;

// Seconds per frame; half a second is ten steps.
constexpr double kFrame = 0.05;

class ParticleSystemTest : public ::testing::Test {
 protected:
  std::vector<std::string> stops;  // outlives the engine
  testing_support::SimulatedEngine sim;

  ParticleSystem* MakeSystem(const ParticleSystemDesc& desc, const char* name = "Effect", GameObject* parent = nullptr) {
    GameObject* object = GameObject::Create(name, parent);
    auto* system = object->AddComponent<ParticleSystem>(desc);
    // The handler keeps only the name's pointer, so the name must outlive the system, as string
    // literals do. Release leaves the handler subscribed without a handle being kept here.
    system->Stopped().Subscribe([this, name](ParticleSystem&) { stops.push_back(name); }).Release();
    return system;
  }
};

TEST_F(ParticleSystemTest, AOneShotSystemReportsItsStopOnceItsCycleIsOverAndItsParticlesAreGone) {
  ParticleSystem* hit = MakeSystem({.duration = 0.5f, .loop = false, .startLifetime = 1.0f, .rateOverTime = 20.0f,
                                    .burstCount = 15});
  EXPECT_TRUE(hit->IsPlaying()) << "plays on awake";
  EXPECT_EQ(hit->ParticleCount(), 15) << "the burst";
  sim.StepSeconds(0.5, kFrame);
  EXPECT_FALSE(hit->IsEmitting());
  EXPECT_TRUE(hit->IsPlaying()) << "its particles still live";
  // Half a second at 20 per second adds about 10 particles to the burst of 15.
  EXPECT_GT(hit->ParticleCount(), 15);
  EXPECT_TRUE(stops.empty());
  // This brings the clock to 1.4 s, just short of the last deaths, and the next step to 1.6 s,
  // just past them.
  sim.StepSeconds(0.9, kFrame);
  EXPECT_EQ(stops.size(), 0u) << "the last particles, emitted near 0.5 s, live until near 1.5 s";
  sim.StepSeconds(0.2, kFrame);
  EXPECT_EQ(stops, std::vector<std::string>{"Effect"});
  EXPECT_FALSE(hit->IsPlaying());
  EXPECT_EQ(hit->ParticleCount(), 0);
  sim.StepSeconds(1.0, kFrame);
  EXPECT_EQ(stops.size(), 1u) << "reported once";

  hit->Play();
  sim.StepSeconds(2.0, kFrame);
  EXPECT_EQ(stops.size(), 2u) << "played again, it reports again";
}

TEST_F(ParticleSystemTest, StopAndClearWorkOnChildrenAndALoopingSystemStopsOnlyWhenTold) {
  ParticleSystem* sprint = MakeSystem({.duration = 1.0f, .startLifetime = 0.5f, .rateOverTime = 40.0f});
  ParticleSystem* dust = MakeSystem({.duration = 1.0f, .startLifetime = 0.5f, .rateOverTime = 40.0f}, "Dust",
                                    &sprint->GetGameObject());
  sim.StepSeconds(3.0, kFrame);
  EXPECT_TRUE(stops.empty()) << "a looping system plays on";
  // In a steady state births match deaths: 40 per second × 0.5 s = 20 alive. The margin covers
  // whole-frame emission, which is 2 particles a frame.
  EXPECT_NEAR(sprint->ParticleCount(), 20, 2) << "rate × lifetime";

  sprint->Stop();
  EXPECT_FALSE(dust->IsEmitting()) << "children stop with it";
  EXPECT_TRUE(sprint->IsPlaying());
  // Longer than the 0.5 s lifetime, so the particles still alive at the stop run out and both
  // systems report, parent first.
  sim.StepSeconds(0.6, kFrame);
  EXPECT_EQ(stops, (std::vector<std::string>{"Effect", "Dust"}));

  stops.clear();
  // Play reaches the children too, which is why the dust is emitting again below.
  sprint->Play();
  sim.StepFrames(2, kFrame);
  sprint->Stop(false, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(sprint->ParticleCount(), 0);
  EXPECT_TRUE(dust->IsEmitting()) << "without children only this one stops";
  dust->Clear();
  EXPECT_EQ(dust->ParticleCount(), 0);
  EXPECT_TRUE(dust->IsEmitting()) << "clearing does not stop emission";
  sim.StepFrames(1, kFrame);
  EXPECT_EQ(stops, std::vector<std::string>{"Effect"});

  // Deactivating the parent takes its child along, so the dust is emptied as well.
  sprint->GetGameObject().SetActive(false);
  EXPECT_EQ(dust->ParticleCount(), 0);
  sim.StepFrames(2, kFrame);
  EXPECT_EQ(stops, std::vector<std::string>{"Effect"}) << "deactivation clears without a report";
}

TEST_F(ParticleSystemTest, ParticlesFlyStraightOnFromWhereTheyWereEmittedSpreadOverTheConeAboutTheForward) {
  GameObject* fountain = GameObject::Create("Fountain");
  fountain->GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
  fountain->GetTransform().LookAt({1.0f, 12.0f, 3.0f});
  // The burst leaves at once, from the position and aim set above. With a rate of zero nothing is
  // emitted after the move, so all 40 particles belong to the old place.
  auto* spray = fountain->AddComponent<ParticleSystem>(
      ParticleSystemDesc{.rateOverTime = 0.0f, .burstCount = 40, .startSpeed = 4.0f});
  fountain->GetTransform().SetPosition({-5.0f, 0.0f, 0.0f});
  sim.StepSeconds(0.5, kFrame);

  ASSERT_EQ(spray->ParticleCount(), 40);
  float widest = 0.0f;
  for (int i = 0; i < spray->ParticleCount(); ++i) {
    const engine::Particle particle = spray->GetParticle(i);
    EXPECT_NEAR(glm::length(particle.velocity), 4.0f, 1e-4f);
    const float degrees = glm::degrees(std::acos(glm::dot(glm::normalize(particle.velocity), engine::Vector3(0, 1, 0))));
    EXPECT_LE(degrees, 25.01f) << "inside the cone about the forward, here straight up";
    widest = std::max(widest, degrees);
    // After 0.5 s at speed 4 a particle should be 2 m from the old emitter position, along its own
    // velocity.
    const engine::Vector3 expected = engine::Vector3(1.0f, 2.0f, 3.0f) + particle.velocity * particle.age;
    EXPECT_NEAR(glm::distance(particle.position, expected), 0.0f, 1e-4f) << "moving the emitter leaves them be";
  }
  EXPECT_GT(widest, 20.0f) << "they fill the cone out to its edge";
  EXPECT_NE(spray->GetParticle(0).velocity, spray->GetParticle(1).velocity);
}

}  // namespace
