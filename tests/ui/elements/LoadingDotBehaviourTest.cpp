/*
 * Checks the loading text that grows by one dot every half second and then empties again. The
 * tests enable a text, advance simulated frames and sample what it shows after each step. They
 * also cover paused game time, restarting, and two texts that compete for the same routine.
 */
#include "ui/elements/LoadingDotBehaviour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using Game::Scripts::Views::Elements::LoadingDotBehaviour;

/// Frames of 1/64 s, so that 0.5 s is exactly 32 of them.
constexpr double kFrame = 1.0 / 64.0;

// Builds inactive dot texts on demand, so each test decides when, and in which order, they are
// enabled.
class LoadingDotBehaviourTest : public ::testing::Test {
 protected:
  engine::ui::Text* AddDots(const char* name) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->SetActive(false);
    auto* text = object->AddComponent<engine::ui::Text>();
    // A leftover text makes it visible that enabling empties it.
    text->SetText("stale");
    object->AddComponent<LoadingDotBehaviour>()->DotText = text;
    return text;
  }
  /// Enables the dots; their routine takes its first step in the next frame.
  void Enable(engine::ui::Text& text) {
    text.GetGameObject().SetActive(true);
    sim.StepFrames(1, kFrame);
  }
  /// The text after each of the next steps of half a second.
  std::vector<std::string> Steps(const engine::ui::Text& text, int count) {
    std::vector<std::string> shown;
    for (int i = 0; i < count; ++i) {
      // 1/64 is a power of two, so floating point holds it exactly and 32 frames add up to 0.5 s
      // without rounding that could shift a step by a frame.
      sim.StepSeconds(0.5, kFrame);
      shown.push_back(text.GetText());
    }
    return shown;
  }

  testing_support::SimulatedEngine sim;
};

TEST_F(LoadingDotBehaviourTest, CyclesThroughThreeDotsEveryHalfSecondOfGameTime) {
  engine::ui::Text* text = AddDots("Dots");
  Enable(*text);
  EXPECT_EQ(text->GetText(), "") << "emptied when enabled";
  EXPECT_EQ(Steps(*text, 8), (std::vector<std::string>{".", "..", "...", "", ".", "..", "...", ""}));
  // The eight steps were two full cycles and ended on the empty text, so that is what the pause
  // must hold. The scale is set by a static call, so the test puts it back to 1 itself.
  engine::Time::SetTimeScale(0.0f);
  EXPECT_EQ(Steps(*text, 2), (std::vector<std::string>{"", ""})) << "paused game time holds the dots";
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(LoadingDotBehaviourTest, StopsWhenDisabledAndStartsAfreshWhenEnabledAgain) {
  engine::ui::Text* text = AddDots("Dots");
  Enable(*text);
  Steps(*text, 2);
  text->GetGameObject().SetActive(false);
  // Two steps had reached two dots. They stay while disabled, and enabling clears them before the
  // count restarts at one.
  EXPECT_EQ(Steps(*text, 2), (std::vector<std::string>{"..", ".."}));
  Enable(*text);
  EXPECT_EQ(text->GetText(), "");
  EXPECT_EQ(Steps(*text, 1), (std::vector<std::string>{"."}));
}

TEST_F(LoadingDotBehaviourTest, TwoDotTextsShareOneRoutineSoOnlyTheFirstAnimates) {
  engine::ui::Text* first = AddDots("First");
  engine::ui::Text* second = AddDots("Second");
  // No frame runs between the two activations, so the first text is enabled just ahead of the
  // second.
  first->GetGameObject().SetActive(true);
  Enable(*second);
  sim.StepSeconds(0.5, kFrame);
  EXPECT_EQ(first->GetText(), ".");
  EXPECT_EQ(second->GetText(), "") << "its start was refused";
  second->GetGameObject().SetActive(false);
  // Left running, the first text would have reached three dots after this further second.
  sim.StepSeconds(1.0, kFrame);
  EXPECT_EQ(first->GetText(), ".") << "disabling either stops the shared routine";
}

}  // namespace
