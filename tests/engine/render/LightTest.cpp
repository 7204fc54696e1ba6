/*
 * Checks which light the scene uses as lights come and go: enabled lights form a queue whose front
 * is the main light, and disabling or destroying one takes it out.
 */
#include "engine/render/Light.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::GameObject;
using engine::Light;

class LightTest : public ::testing::Test {
 protected:
  testing_support::SimulatedEngine sim;
};

TEST_F(LightTest, TheSceneIsLitByTheFirstEnabledLightAndTheNextTakesOverWhenItGoes) {
  EXPECT_EQ(Light::Main(), nullptr);
  auto* sun = GameObject::Create("Sun")->AddComponent<Light>();
  auto* floodlight = GameObject::Create("Floodlight")->AddComponent<Light>(engine::LightDesc{.intensity = 2.0f});
  EXPECT_EQ(Light::Main(), sun);

  sun->SetEnabled(false);
  EXPECT_EQ(Light::Main(), floodlight);
  sun->SetEnabled(true);
  EXPECT_EQ(Light::Main(), floodlight) << "a light enabled again queues behind the ones already on";

  // A frame is stepped before the result is checked, so that the destruction has taken effect.
  engine::Object::Destroy(&floodlight->GetGameObject());
  sim.StepFrames(1);
  EXPECT_EQ(Light::Main(), sun);

  sun->SetIntensity(-1.0f);
  EXPECT_EQ(sun->Intensity(), 0.0f) << "a light cannot take light away";
}

}  // namespace
