/*
 * Checks how JSON text becomes an AnimatorController. The first test reads one complete document
 * and compares the members that come out, while the second mixes in members of the wrong kind and
 * text that is not an object. A bad member costs only itself and is logged with its path; a root
 * that is no object, or text that breaks off, gives an empty optional.
 */
#include "engine/animation/AnimatorController.h"

#include <gtest/gtest.h>

#include "tests/support/LogRecorder.h"

namespace {

using engine::AnimatorConditionMode;
using engine::AnimatorController;
using engine::AnimatorParameterType;

TEST(AnimatorControllerTest, ReadsStatesTransitionsParametersAndEventsFromJson) {
  const auto controller = AnimatorController::FromJson(R"({
    "name": "Shooter", "defaultState": "Idle",
    "parameters": [{"name": "shoot", "type": "Trigger"}, {"name": "run", "type": "Bool", "default": true},
                   {"name": "lane", "type": "Int", "default": 2}, {"name": "pace", "type": "Float", "default": 0.5}],
    "states": [
      {"name": "Idle", "length": 2, "loop": true, "transitions": [
        {"destination": "Kick", "conditions": [{"parameter": "shoot", "mode": "If"}], "duration": 0.1}]},
      {"name": "Kick", "length": 0.8, "rootMotionVelocity": [0, 0, 1.5], "events": [{"time": 0.4, "function": "KickBall"}],
       "transitions": [{"destination": "Idle", "hasExitTime": true, "exitTime": 0.9}]}],
    "anyStateTransitions": [{"destination": "Idle", "conditions": [{"parameter": "lane", "mode": "Greater", "threshold": 3}],
                             "canTransitionToSelf": false}]
  })");
  ASSERT_TRUE(controller.has_value());
  EXPECT_EQ(controller->name, "Shooter");
  EXPECT_EQ(controller->defaultState, "Idle");
  // The size checks are ASSERTs because the lines after them index into the vectors; a wrong count
  // ends the test there.
  ASSERT_EQ(controller->parameters.size(), 4u);
  EXPECT_EQ(controller->parameters[0].type, AnimatorParameterType::Trigger);
  EXPECT_TRUE(controller->parameters[1].defaultBool);
  EXPECT_EQ(controller->parameters[2].defaultInt, 2);
  EXPECT_EQ(controller->parameters[3].defaultFloat, 0.5f);
  ASSERT_EQ(controller->states.size(), 2u);
  const auto& idle = controller->states[0];
  EXPECT_EQ(idle.length, 2.0f);
  EXPECT_TRUE(idle.loop);
  ASSERT_EQ(idle.transitions.size(), 1u);
  EXPECT_EQ(idle.transitions[0].destination, "Kick");
  EXPECT_EQ(idle.transitions[0].conditions[0].mode, AnimatorConditionMode::If);
  // Compared exactly, so the number read must end up as the same float as the literal 0.1f, not
  // just close to it.
  EXPECT_EQ(idle.transitions[0].duration, 0.1f);
  const auto& kick = controller->states[1];
  EXPECT_EQ(kick.rootMotionVelocity, engine::Vector3(0.0f, 0.0f, 1.5f));
  ASSERT_EQ(kick.events.size(), 1u);
  EXPECT_EQ(kick.events[0].function, "KickBall");
  EXPECT_EQ(kick.events[0].time, 0.4f);
  EXPECT_TRUE(kick.transitions[0].hasExitTime);
  EXPECT_EQ(kick.transitions[0].exitTime, 0.9f);
  ASSERT_EQ(controller->anyStateTransitions.size(), 1u);
  EXPECT_EQ(controller->anyStateTransitions[0].conditions[0].threshold, 3.0f);
  EXPECT_FALSE(controller->anyStateTransitions[0].canTransitionToSelf);
}

TEST(AnimatorControllerTest, MembersOfTheWrongKindKeepTheirDefaultsAndTextThatIsNoObjectGivesNone) {
  // Has to exist before the text is read, since the errors are logged during that call.
  testing_support::LogRecorder logs;
  const auto controller = AnimatorController::FromJson(R"({
    "states": [{"name": "Idle", "length": "long", "loop": 1, "rootMotionVelocity": [1, 2]}, 7,
               {"name": "Run", "transitions": [{"destination": "Idle", "conditions": [{"parameter": "x", "mode": "Sometimes"}]}]}],
    "parameters": {"name": "x"}
  })");
  ASSERT_TRUE(controller.has_value());
  // The bare 7 is dropped, so three entries in the text leave two states.
  ASSERT_EQ(controller->states.size(), 2u);
  EXPECT_EQ(controller->states[0].length, 1.0f);
  EXPECT_FALSE(controller->states[0].loop);
  EXPECT_EQ(controller->states[0].rootMotionVelocity, engine::Vector3(0.0f));
  // Run is entry 2 in the text but index 1 here, and its unknown mode "Sometimes" falls back to
  // If.
  EXPECT_EQ(controller->states[1].transitions[0].conditions[0].mode, AnimatorConditionMode::If);
  EXPECT_TRUE(controller->parameters.empty());
  // Paths in the messages count entries of the text, dropped ones included, which is why Run shows
  // up as states[2].
  for (const char* expected : {"states[0].length should be a number", "states[0].loop should be true or false",
                               "states[0].rootMotionVelocity should be an array of three numbers",
                               "states[1] is not an object", "states[2].transitions[0].conditions[0].mode",
                               "parameters should be an array"})
    EXPECT_TRUE(logs.Contains(engine::LogType::Error, expected)) << expected;

  EXPECT_FALSE(AnimatorController::FromJson("[1, 2]").has_value());
  EXPECT_FALSE(AnimatorController::FromJson("{\"states\": [").has_value());
  // One entry for the array root and one for the text that breaks off; the bad members above add
  // none, as that controller was read.
  EXPECT_EQ(logs.Count(engine::LogType::Error, "no controller was read"), 2);
}

}  // namespace
