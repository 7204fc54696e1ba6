/*
 * Checks two kinds of single instance: a scene component that is looked up among the active
 * objects and logged when missing, and a plain object that is constructed on first use and then
 * kept. The component tests run in a simulated scene, while the plain one counts its
 * constructions.
 */
#include "framework/utility/Singletons.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SimulatedEngine.h"

// Stand-ins with their own names: the game's real controllers are linked into this program too.
namespace singletons_test {

class SceneController : public Qelvane::Plugins::Utility::SingletonBehaviour<SceneController> {};

class DifficultyController : public Qelvane::Plugins::Utility::Singleton<DifficultyController> {
 public:
  // This initializer runs with each construction, so the static counter tells how many objects
  // were made.
  int created = ++constructions;
  static inline int constructions = 0;
};

}  // namespace singletons_test

namespace {

using engine::GameObject;
using engine::LogType;
using singletons_test::DifficultyController;
using singletons_test::SceneController;

class SingletonsTest : public ::testing::Test {
 protected:
  testing_support::LogRecorder recorder;
  testing_support::SimulatedEngine sim;
  // The text holds the class name with its namespace, so renaming either changes the expected
  // message.
  const std::string missing =
      "An instance of singletons_test::SceneController is needed in the scene, but there is none.";
};

TEST_F(SingletonsTest, ReadingWithoutAnInstanceLogsOnEveryReadUntilOneAppears) {
  EXPECT_EQ(SceneController::Instance(), nullptr);
  // A failed search is not remembered: the second read searches and logs again.
  EXPECT_EQ(SceneController::Instance(), nullptr);
  EXPECT_EQ(recorder.Count(LogType::Error, missing), 2);

  auto* controller = GameObject::Create("SceneController")->AddComponent<SceneController>();
  EXPECT_EQ(SceneController::Instance(), controller);
  EXPECT_EQ(recorder.Count(LogType::Error, missing), 2);
}

TEST_F(SingletonsTest, AnInactiveInstanceIsNotFoundAndADestroyedOneIsSearchedAgain) {
  GameObject* asleep = GameObject::Create("asleep");
  // Switched off before the component is added, so the component is inactive from the start.
  asleep->SetActive(false);
  asleep->AddComponent<SceneController>();
  EXPECT_EQ(SceneController::Instance(), nullptr);

  GameObject* first = GameObject::Create("first");
  first->AddComponent<SceneController>();
  // This read finds the first instance, so the read after its destruction must not hand out the
  // old one.
  EXPECT_NE(SceneController::Instance(), nullptr);
  engine::Object::Destroy(first);
  sim.StepFrames(1);
  auto* second = GameObject::Create("second")->AddComponent<SceneController>();
  EXPECT_EQ(SceneController::Instance(), second);
}

TEST_F(SingletonsTest, APlainSingletonIsMadeOnceOnFirstUse) {
  // Holds only while nothing earlier in the process has asked for this instance.
  EXPECT_EQ(DifficultyController::constructions, 0);
  DifficultyController& first = DifficultyController::Instance();
  EXPECT_EQ(&DifficultyController::Instance(), &first);
  EXPECT_EQ(DifficultyController::constructions, 1);
}

}  // namespace
