/*
 * Plays TweenAnimation components on simulated frames and checks where the object ends up, when
 * its steps start and how often they complete. Make instantiates a banner and lets the test author
 * its steps, loops and delays; Step then moves time on. Steps built by Rise report to the
 * fixture's members and read the object through animated, so a test has to assign that pointer
 * before any frame runs. The count of the TweenManager shows that finished, stopped and destroyed
 * animations leave no tween behind.
 */
#include "framework/tweening/TweenAnimation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using Game::Scripts::Utility::AnimationUtility::TweenAnimation;
using Game::Scripts::Utility::AnimationUtility::TweenAnimationStep;

// Frames of 1/8 s: a 0.5 s step takes four.
constexpr double kFrame = 0.125;

// Allows 0.001 on each axis, since turns and parent transforms bring rounding with them.
void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
  for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(actual[axis], expected[axis], 1e-3f) << what << " axis " << axis;
}

class TweenAnimationTest : public ::testing::Test {
 protected:
  /// A banner object at local (0, 5, 0), turned (0, 30, 0), scale 2, under parent, with an animation
  /// authored by author.
  TweenAnimation* Make(const std::function<void(TweenAnimation&)>& author, GameObject* parent = nullptr) {
    // The lambda holds author by reference, so the template must not outlive this call; it is
    // instantiated once and dropped.
    engine::Template banner("Banner", [&author](GameObject& root) { author(*root.AddComponent<TweenAnimation>()); });
    banner.WithPose({0.0f, 5.0f, 0.0f}, Transform::Euler({0.0f, 30.0f, 0.0f}), Vector3(2.0f));
    return banner.Instantiate(parent)->GetComponent<TweenAnimation>();
  }
  /// A linear rise of 100 above where it starts, over 0.5 s, that logs its start and completion.
  TweenAnimationStep Rise(const std::string& name = "rise") {
    TweenAnimationStep step;
    step.AnimatePosition = true;
    step.Position.EndValue = {0.0f, 100.0f, 0.0f};
    step.Position.Duration = 0.5f;
    step.Position.Easing = engine::tween::Ease::Linear;
    step.Position.IsRelative = true;
    step.Position.IsLocal = true;
    // The name is copied because the step outlives this call. The frame number after the @ lets a
    // test measure delays in whole frames.
    step.StartEvents.push_back([this, name] { starts.push_back(name + " @" + std::to_string(Frame())); });
    // animated is read when the event fires, not when the step is built, so the start has to come
    // after Make has returned and its result has been assigned.
    step.StartEvents.push_back([this] { startHeights.push_back(animated->GetTransform().LocalPosition().y); });
    step.CompleteEvents.push_back([this] { ++completions; });
    return step;
  }
  static int Frame() { return static_cast<int>(engine::Time::FrameCount()); }
  float Height() const { return animated->GetTransform().LocalPosition().y; }
  void Step(int frames) { sim.StepFrames(frames, kFrame); }

  std::vector<std::string> starts;
  std::vector<float> startHeights;
  int completions = 0;
  testing_support::LogRecorder recorder;
  testing_support::SimulatedEngine sim;
  // Constructed from sim.engine, so it has to stay below sim.
  engine::tween::TweenManager tweens{sim.engine};
  TweenAnimation* animated = nullptr;
};

TEST_F(TweenAnimationTest, ALoopedAnimationPlaysItsCountOfTimesEachFromTheRecordedPose) {
  struct Case {
    bool looped;
    int loops;
    int plays;
  };
  // A count of 0 plays nothing, and without Looped the count is ignored, so {false, 3} plays once.
  for (const Case& c : {Case{true, 3, 3}, Case{true, 0, 0}, Case{true, 1, 1}, Case{false, 3, 1}}) {
    animated = Make([&](TweenAnimation& animation) {
      animation.Steps.push_back(Rise());
      animation.Looped = c.looped;
      animation.Loops = c.loops;
      animation.PlayOnCreate = true;
    });
    // 40 frames are 5 s, well beyond the 1.5 s that three plays of 0.5 s need.
    Step(40);
    EXPECT_EQ(starts.size(), static_cast<size_t>(c.plays)) << c.loops;
    EXPECT_EQ(completions, c.plays) << c.loops;
    // Each play starts at height 5 because the object goes back to its recorded pose first.
    // Without that, the relative rise would start the second play at 105 and the third at 205.
    EXPECT_EQ(startHeights, std::vector<float>(static_cast<size_t>(c.plays), 5.0f)) << c.loops;
    EXPECT_FLOAT_EQ(Height(), c.plays > 0 ? 105.0f : 5.0f) << c.loops;
    EXPECT_EQ(tweens.Count(), 0u);
    // The fixture's records are shared by all the cases, so they are emptied before the next one.
    starts.clear();
    startHeights.clear();
    completions = 0;
  }
}

TEST_F(TweenAnimationTest, AnEndlessLoopPlaysUntilStoppedAndStopLeavesTheObjectMidWay) {
  animated = Make([&](TweenAnimation& animation) {
    animation.Steps.push_back(Rise());
    animation.Looped = true;
    // -1 stands for no end. PlayOnCreate is not set here, so nothing starts until Play is called.
    animation.Loops = -1;
  });
  Step(3);
  EXPECT_TRUE(starts.empty());
  animated->Play();
  Step(60);
  // 60 frames are 7.5 s, room for about 15 plays of four frames; asking for 10 leaves some slack.
  EXPECT_GE(starts.size(), 10u);
  EXPECT_EQ(startHeights, std::vector<float>(starts.size(), 5.0f));

  // Waits for the next start and then goes two frames on. A play takes four frames, so the stop is
  // sure to fall in the middle of a rise.
  const size_t before = starts.size();
  while (starts.size() == before) Step(1);
  Step(2);
  animated->Stop();
  const float stoppedAt = Height();
  EXPECT_GT(stoppedAt, 5.0f);
  EXPECT_LT(stoppedAt, 105.0f);
  const int completed = completions;
  Step(20);
  // Stopping neither puts the object back nor moves it to the end, and the broken-off play does
  // not count as completed.
  EXPECT_FLOAT_EQ(Height(), stoppedAt);
  EXPECT_EQ(starts.size(), before + 1);
  EXPECT_EQ(completions, completed);
  EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenAnimationTest, EachStepKindEndsWhereItsSettingsSay) {
  // The parent sits at x 10, turned 45 degrees about y.
  GameObject* stand = GameObject::Create("Stand");
  stand->GetTransform().SetLocalPosition({10.0f, 0.0f, 0.0f});
  stand->GetTransform().SetLocalRotation(Transform::Euler({0.0f, 45.0f, 0.0f}));

  struct Case {
    std::string name;
    std::function<void(TweenAnimationStep&)> author;
    // Picks the local or world quantity that the case is about.
    std::function<Vector3(const Transform&)> measure;
    Vector3 expected;
    // Set where the measured value must not move at all, which turns off the check made half way.
    bool stays = false;
  };
  const auto local = [](const Transform& t) { return t.LocalPosition(); };
  const auto world = [](const Transform& t) { return t.Position(); };
  const auto localTurn = [](const Transform& t) { return t.LocalEulerAngles(); };
  const auto worldTurn = [](const Transform& t) { return t.EulerAngles(); };
  const auto scale = [](const Transform& t) { return t.LocalScale(); };
  const std::vector<Case> cases = {
      {"move in world", [](TweenAnimationStep& s) { s.AnimatePosition = true; s.Position.EndValue = {1, 2, 3}; },
       world, {1, 2, 3}},
      {"move locally",
       [](TweenAnimationStep& s) {
         s.AnimatePosition = true;
         s.Position.EndValue = {1, 2, 3};
         s.Position.IsLocal = true;
       },
       local, {1, 2, 3}},
      {"move 100 up in world",
       [](TweenAnimationStep& s) {
         // The parent at x 10 and the local height of 5 put the start at (10, 5, 0) in world
         // space; the parent's turn about y does not shift a point on that axis. Adding 100 gives
         // (10, 105, 0).
         s.AnimatePosition = true;
         s.Position.EndValue = {0, 100, 0};
         s.Position.IsRelative = true;
       },
       world, {10, 105, 0}},
      {"turn in world", [](TweenAnimationStep& s) { s.AnimateRotation = true; s.Rotation.EndValue = {0, 90, 0}; },
       worldTurn, {0, 90, 0}},
      {"turn locally",
       [](TweenAnimationStep& s) {
         s.AnimateRotation = true;
         s.Rotation.EndValue = {0, 90, 0};
         s.Rotation.IsLocal = true;
       },
       localTurn, {0, 90, 0}},
      {"turn 90 more locally",
       [](TweenAnimationStep& s) {
         // The banner is authored at 30 degrees, so 90 more makes 120; the parent's 45 degrees do
         // not enter into a local turn.
         s.AnimateRotation = true;
         s.Rotation.EndValue = {0, 90, 0};
         s.Rotation.IsLocal = true;
         s.Rotation.IsRelative = true;
       },
       localTurn, {0, 120, 0}},
      {"scale", [](TweenAnimationStep& s) { s.AnimateScale = true; s.Scale.EndValue = Vector3(0.5f); }, scale,
       Vector3(0.5f)},
      {"scale by 1 more",
       [](TweenAnimationStep& s) {
         // A relative scale is added, not multiplied: 2 + 1 gives 3.
         s.AnimateScale = true;
         s.Scale.EndValue = Vector3(1.0f);
         s.Scale.IsRelative = true;
       },
       scale, Vector3(3.0f)},
      {"move and scale: only moves",
       [](TweenAnimationStep& s) {
         // With both kinds switched on, the move is played and the scale is not, so the scale
         // stays at 2 and never heads for 7.
         s.AnimatePosition = true;
         s.Position.EndValue = {1, 2, 3};
         s.Position.IsLocal = true;
         s.AnimateScale = true;
         s.Scale.EndValue = Vector3(7.0f);
       },
       scale, Vector3(2.0f), true},
  };
  for (const Case& c : cases) {
    animated = Make(
        [&](TweenAnimation& animation) {
          TweenAnimationStep step;
          c.author(step);
          // Set for each kind after author has run, so that every case takes four frames whichever
          // kind it uses.
          step.Position.Duration = step.Rotation.Duration = step.Scale.Duration = 0.5f;
          animation.Steps.push_back(step);
          animation.PlayOnCreate = true;
        },
        stand);
    // Half of the four frames: the value must still be away from its end, which a jump straight to
    // the end would fail.
    Step(2);
    if (!c.stays) {
      EXPECT_GT(glm::length(c.measure(animated->GetTransform()) - c.expected), 1e-2f) << c.name << " is not under way";
    }
    // Eight frames in all, twice what the step needs.
    Step(6);
    ExpectNear(c.measure(animated->GetTransform()), c.expected, c.name);
  }
}

TEST_F(TweenAnimationTest, TheSequenceDelayAndAStepDelayAddUpAndAStepWithoutAKindTakesNoTime) {
  // This undelayed animation serves as the clock: the other starts are counted in frames from its
  // own.
  Make([&](TweenAnimation& animation) {
    animation.Steps.push_back(Rise("plain"));
    animation.PlayOnCreate = true;
  });
  animated = Make([&](TweenAnimation& animation) {
    // A step with no kind switched on; if it took any time, the delayed step would start later
    // than expected.
    animation.Steps.emplace_back();
    animation.Steps.push_back(Rise("delayed"));
    animation.Steps.back().Position.Delayed = true;
    animation.Steps.back().Position.Delay = 0.25f;
    animation.Steps.push_back(Rise("second"));
    animation.Delayed = true;
    animation.Delay = 0.25f;
    animation.PlayOnCreate = true;
  });
  Step(20);
  ASSERT_EQ(starts.size(), 3u);
  // The plain step starts at 0 s, in the first frame; 0.5 s later is the end of the fourth frame.
  const int plain = std::stoi(starts[0].substr(starts[0].find('@') + 1));
  // The sequence's 0.25 s and the step's 0.25 s add up to the 0.5 s reckoned above.
  EXPECT_EQ(starts[1], "delayed @" + std::to_string(plain + 3));
  // The delayed step plays for four frames, so the next one starts at 3 + 4 = 7 frames after the
  // plain one.
  EXPECT_EQ(starts[2], "second @" + std::to_string(plain + 7));
  // The second rise is relative to where the first ended: 5 + 100 + 100.
  EXPECT_FLOAT_EQ(Height(), 205.0f);
}

TEST_F(TweenAnimationTest, DestroyingTheObjectEndsAnEndlessAnimationQuietly) {
  animated = Make([&](TweenAnimation& animation) {
    animation.Steps.push_back(Rise());
    animation.Looped = true;
    animation.Loops = -1;
    animation.PlayOnCreate = true;
  });
  Step(10);
  // animated must not be followed after this; the checks below look at the fixture's counters
  // only.
  engine::Object::Destroy(&animated->GetGameObject());
  const size_t before = starts.size();
  Step(20);
  EXPECT_EQ(starts.size(), before);
  EXPECT_EQ(tweens.Count(), 0u);
  EXPECT_TRUE(recorder.Messages(engine::LogType::Error).empty());
}

}  // namespace
