#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SimulatedEngine.h"

namespace {

namespace tween = engine::tween;
using engine::LogType;
using engine::Vector3;
using tween::Ease;
using tween::LoopType;
using tween::Tween;
using tween::UpdateType;
using Strings = std::vector<std::string>;

// Frames of 1/8 s add up exactly, so the frame on which something happens is exact too.
constexpr double kFrame = 0.125;

// Members are built from top to bottom and destroyed in reverse. The manager takes the engine of
// sim, so it must come after it, and log and value outlive the manager, whose tweens may hold
// lambdas that point at them.
class TweenTest : public ::testing::Test {
 protected:
  // Eight of these frames make one second, so Step(6) is 0.75 s.
  void Step(int frames = 1) { sim.StepFrames(frames, kFrame); }
  // std::to_string prints six decimals, so cutting to five characters turns 0.125000 into "0.125".
  // That keeps all three decimals of a multiple of 1/8 s as long as the time is below ten seconds.
  std::string Now() const { return std::to_string(engine::Time::TimeSinceStart()).substr(0, 5); }
  // The time is read when the callback runs, not when it is made. The name is captured by value
  // because the parameter is gone by then.
  tween::Callback Mark(std::string name) {
    return [this, name] { log.push_back(name + "@" + Now()); };
  }
  /// A linear tween of `value` to end over seconds.
  Tween Counter(float end, float seconds) {
    // Linear is set explicitly because the expected values are plain fractions of the way; the
    // default ease gives other values in between.
    return tween::To([this] { return value; }, [this](float v) { value = v; }, end, seconds).SetEase(Ease::Linear);
  }

  Strings log;
  float value = 0.0f;
  testing_support::LogRecorder recorder;
  testing_support::SimulatedEngine sim;
  tween::TweenManager tweens{sim.engine};
};

TEST_F(TweenTest, EveryEaseStartsExactlyAtItsStartAndEndsExactlyAtItsEnd) {
  const std::vector<Ease> eases = {
      Ease::Linear,     Ease::InSine,     Ease::OutSine,     Ease::InOutSine,    Ease::InQuad,     Ease::OutQuad,
      Ease::InOutQuad,  Ease::InCubic,    Ease::OutCubic,    Ease::InOutCubic,   Ease::InQuart,    Ease::OutQuart,
      Ease::InOutQuart, Ease::InQuint,    Ease::OutQuint,    Ease::InOutQuint,   Ease::InExpo,     Ease::OutExpo,
      Ease::InOutExpo,  Ease::InCirc,     Ease::OutCirc,     Ease::InOutCirc,    Ease::InBack,     Ease::OutBack,
      Ease::InOutBack,  Ease::InElastic,  Ease::OutElastic,  Ease::InOutElastic, Ease::InBounce,   Ease::OutBounce,
      Ease::InOutBounce, Ease::Flash,     Ease::InFlash,     Ease::OutFlash,     Ease::InOutFlash,
  };
  // Values that floats cannot hold exactly, so start + (end - start) * 1 would miss the end.
  const float start = 0.1f;
  const float end = 0.7f;
  const Vector3 startVector(0.1f, -3.3f, 7.7f);
  const Vector3 endVector(0.3f, 1.1f, -0.9f);
  // The initial -1 is neither the start nor the end, so a tween that never wrote cannot pass by
  // accident.
  std::vector<float> once(eases.size(), -1.0f);
  std::vector<float> yoyo(eases.size(), -1.0f);
  std::vector<Vector3> vectors(eases.size(), startVector);
  std::vector<std::vector<float>> written(eases.size());
  // The lambdas hold i by value, since the loop variable is gone when they run, and the vectors by
  // reference. The vectors have their full size beforehand and never grow during the test.
  for (size_t i = 0; i < eases.size(); ++i) {
    tween::Value(start, end, 0.5f, [&, i](float v) {
      once[i] = v;
      written[i].push_back(v);
    }).SetEase(eases[i]).SetDelay(0.25f);
    // Two yoyo loops of 0.5 s go out and come back, so this one finishes at 1.0 s on its start
    // value.
    tween::Value(start, end, 0.5f, [&, i](float v) { yoyo[i] = v; }).SetEase(eases[i]).SetLoops(2, LoopType::Yoyo);
    tween::To([&, i] { return vectors[i]; }, [&, i](const Vector3& v) { vectors[i] = v; }, endVector, 0.5f)
        .SetEase(eases[i], 2.0f, 0.2f);
  }
  // Two frames are 0.25 s, exactly the delay: the tween has started but no time of its own has
  // passed, so one write of the start value is expected.
  Step(2);
  for (size_t i = 0; i < eases.size(); ++i) {
    ASSERT_EQ(written[i].size(), 1u) << i;
    EXPECT_EQ(written[i][0], start) << "ease " << i << " writes its exact start when the delay ends";
  }
  // This brings the clock to 1.0 s. The delayed tweens ended at 0.75 s, the vector ones at 0.5 s
  // and the yoyos end on this very frame.
  Step(6);
  for (size_t i = 0; i < eases.size(); ++i) {
    EXPECT_EQ(once[i], end) << "ease " << i;
    EXPECT_EQ(yoyo[i], start) << "ease " << i << " yoyo comes back exactly";
    EXPECT_EQ(vectors[i], endVector) << "ease " << i;
  }
  EXPECT_EQ(tweens.Count(), 0u) << "completed tweens are gone";
}

TEST_F(TweenTest, AYoyoRunsTheStepCallbackOncePerDirectionAtTheExactEndOfEach) {
  std::vector<float> atStepEnds;
  // Four loops of 0.5 s last 2 s and alternate 0 to 2 and 2 to 0. The step callback reads value
  // itself, which shows that the exact end of a loop is written before the callback runs, and the
  // log shows the last step coming before completion.
  Tween t = Counter(2.0f, 0.5f)
                .SetLoops(4, LoopType::Yoyo)
                .OnStart(Mark("start"))
                .OnStepComplete([&] {
                  atStepEnds.push_back(value);
                  log.push_back("step@" + Now());
                })
                .OnComplete(Mark("complete"));
  // At 0.75 s the second loop is half done: 2 - 2 * 0.5 = 1.
  Step(6);
  EXPECT_FLOAT_EQ(value, 1.0f) << "halfway back in the second loop";
  Step(10);
  EXPECT_EQ(atStepEnds, (std::vector<float>{2.0f, 0.0f, 2.0f, 0.0f}));
  EXPECT_EQ(log, (Strings{"start@0.125", "step@0.500", "step@1.000", "step@1.500", "step@2.000", "complete@2.000"}));
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, LoopCountsPlayThatManyTimesWithZeroAsOnceAndMinusOneForever) {
  struct Case {
    int loops;
    int expectedSteps;
    bool completes;
  };
  // The test plays 80 frames, or 10 s, in all. That is room for 20 loops of 0.5 s, which is why
  // the endless case expects 20 steps and no completion, while zero loops behave like one.
  for (const Case c : {Case{3, 3, true}, Case{1, 1, true}, Case{0, 1, true}, Case{-1, 20, false}}) {
    SCOPED_TRACE(c.loops);
    int steps = 0;
    int completions = 0;
    float restartValue = -1.0f;
    float counted = 0.0f;
    Tween t = tween::To([&] { return counted; }, [&](float v) { counted = v; }, 1.0f, 0.5f)
                  .SetEase(Ease::Linear)
                  .SetLoops(c.loops, LoopType::Restart)
                  .OnStepComplete([&] { ++steps; })
                  .OnComplete([&] { ++completions; });
    // Five frames are 0.625 s, so a restarted tween is 0.125 s into its second loop and stands at
    // 0.125 / 0.5 = 0.25. A yoyo would be at 0.75 here.
    Step(5);
    if (c.expectedSteps > 1) restartValue = counted;
    Step(75);
    EXPECT_EQ(steps, c.expectedSteps);
    EXPECT_EQ(completions, c.completes ? 1 : 0);
    EXPECT_EQ(t.IsActive(), !c.completes);
    if (c.expectedSteps > 1) {
      EXPECT_FLOAT_EQ(restartValue, 0.25f) << "a restart begins again from the start";
    }
    // The endless tween is still alive and its lambdas refer to variables of this loop body, so it
    // has to be stopped before they go out of scope.
    t.Kill();
  }
}

// The tween lasts eight frames. Three pass before the callbacks are set, the fourth runs the first
// update callback, and frames five to eight run its replacement, which gives the four replacements
// expected.
TEST_F(TweenTest, ACallbackReplacedOnARunningTweenIsTheOnlyOneToRun) {
  Tween t = Counter(1.0f, 1.0f).OnComplete(Mark("first"));
  Step(3);
  t.OnComplete(Mark("second"));
  int updates = 0;
  int replacements = 0;
  // A callback that replaces itself while it runs must survive the replacement and not come back.
  t.OnUpdate([&] {
    ++updates;
    t.OnUpdate([&] { ++replacements; });
  });
  Step(10);
  EXPECT_EQ(log, Strings{"second@1.000"});
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(replacements, 4);
}

TEST_F(TweenTest, KillStopsSilentlyOrCompletesToTheEndValue) {
  struct Case {
    bool complete;
    float expected;
    Strings expectedLog;
  };
  // Two frames are a quarter of the second, so a plain kill leaves 2 * 0.25 = 0.5. Completing
  // writes the end, 2, and runs OnComplete but not OnStepComplete.
  for (const Case& c : {Case{false, 0.5f, {}}, Case{true, 2.0f, {"complete"}}}) {
    SCOPED_TRACE(c.complete);
    log.clear();
    value = 0.0f;
    Tween t = Counter(2.0f, 1.0f)
                  .OnStepComplete([&] { log.push_back("step"); })
                  .OnComplete([&] { log.push_back("complete"); });
    Step(2);
    t.Kill(c.complete);
    EXPECT_EQ(value, c.expected);
    EXPECT_FALSE(t.IsActive());
    Step(10);
    EXPECT_EQ(value, c.expected) << "a killed tween never writes again";
    EXPECT_EQ(log, c.expectedLog);
    // Asking a dead handle to complete must not run OnComplete a second time.
    t.Kill(true);
    EXPECT_EQ(log, c.expectedLog) << "killing a dead handle does nothing";
  }
}

TEST_F(TweenTest, CompletingATweenThatHasNotStartedReadsItsStartAndLandsWhereItsLastLoopEnds) {
  value = 5.0f;
  // After one frame this tween is still deep in its delay of 3 s, so completing it has to skip the
  // rest of the wait.
  Tween waiting = Counter(9.0f, 1.0f).SetDelay(3.0f).OnStart(Mark("start")).OnComplete(Mark("complete"));
  float yoyoValue = 1.0f;
  // This one has no delay and has already moved off 1 when it is killed. Completing must return it
  // to 1, where its second loop ends, and not to 4.
  Tween yoyo = tween::To([&] { return yoyoValue; }, [&](float v) { yoyoValue = v; }, 4.0f, 1.0f)
                   .SetLoops(2, LoopType::Yoyo);
  Step(1);
  waiting.Kill(true);
  yoyo.Kill(true);
  EXPECT_EQ(value, 9.0f);
  EXPECT_EQ(yoyoValue, 1.0f) << "an even yoyo ends where it began";
  EXPECT_EQ(log, Strings{"complete@0.125"}) << "OnStart belongs to playing, not to completing";
}

TEST_F(TweenTest, ScaledTweensFreezeAtTimeScaleZeroAndUnscaledOnesGoOn) {
  float scaled = 0.0f;
  float unscaled = 0.0f;
  float fixed = 0.0f;
  tween::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f);
  // True makes the tween run on unscaled time, so it goes on at time scale zero.
  tween::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f).SetUpdate(true);
  tween::To([&] { return fixed; }, [&](float v) { fixed = v; }, 1.0f, 1.0f).SetUpdate(UpdateType::Fixed);
  engine::Time::SetTimeScale(0.0f);
  Step(4);
  EXPECT_EQ(scaled, 0.0f);
  EXPECT_EQ(fixed, 0.0f) << "no fixed step runs while time is stopped";
  // Half the duration has passed, where a linear tween would stand at exactly 0.5. No ease was
  // set, so this also shows that the default one is ahead of linear at the middle.
  EXPECT_GT(unscaled, 0.5f);
  Step(4);
  EXPECT_EQ(unscaled, 1.0f);
  engine::Time::SetTimeScale(0.5f);
  // Four frames at half speed are only 0.25 s of scaled time, so the scaled tween has begun but
  // cannot be done.
  Step(4);
  EXPECT_GT(scaled, 0.0f);
  EXPECT_LT(scaled, 1.0f);
}

TEST_F(TweenTest, EachUpdateTypeAdvancesInItsOwnStepOfTheFrame) {
  float normal = 0.0f;
  float late = 0.0f;
  float fixed = 0.0f;
  // Looks at both values from a component's late update, the point in the frame that lies between
  // the normal tweens and the late ones.
  struct Watcher : engine::Component {
    float* normal = nullptr;
    float* late = nullptr;
    std::vector<std::string>* seen = nullptr;
    void OnLateUpdate() override {
      seen->push_back("late update sees normal " + std::to_string(*normal).substr(0, 4) + " late " +
                      std::to_string(*late).substr(0, 4));
    }
  };
  tween::To([&] { return normal; }, [&](float v) { normal = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
  tween::To([&] { return late; }, [&](float v) { late = v; }, 1.0f, 1.0f)
      .SetEase(Ease::Linear)
      .SetUpdate(UpdateType::Late);
  tween::To([&] { return fixed; }, [&](float v) { fixed = v; }, 1.0f, 1.0f)
      .SetEase(Ease::Linear)
      .SetUpdate(UpdateType::Fixed);
  auto* watcher = engine::GameObject::Create("watcher")->AddComponent<Watcher>();
  // OnLateUpdate follows these pointers without a check, so they must be set before the first
  // frame is stepped.
  watcher->normal = &normal;
  watcher->late = &late;
  watcher->seen = &log;
  // Each frame is 0.05 s. In the first the watcher sees the normal tween at 0.05 and the late one
  // still at 0; in the second it sees 0.10 and 0.05, as late tweens advance after it.
  sim.StepFrames(1, 0.05);
  sim.StepFrames(1, 0.05);
  EXPECT_EQ(log, (Strings{"late update sees normal 0.05 late 0.00", "late update sees normal 0.10 late 0.05"}));
  EXPECT_FLOAT_EQ(late, 0.1f);
  EXPECT_NEAR(fixed, 0.1f, 1e-5f) << "five fixed steps of 0.02 s";
}

TEST_F(TweenTest, ADelayWaitsAndTheStartValueIsReadWhenItEnds) {
  Counter(10.0f, 1.0f).SetDelay(0.5f).OnStart(Mark("start"));
  // Three frames are 0.375 s, still short of the delay of 0.5 s.
  Step(3);
  EXPECT_EQ(value, 0.0f);
  EXPECT_TRUE(log.empty());
  value = 6.0f;  // moved by someone else during the delay
  Step(1);
  EXPECT_EQ(log, Strings{"start@0.500"});
  EXPECT_EQ(value, 6.0f);
  // Half of the second has passed since the start was read as 6, so the value is 6 + (10 - 6) *
  // 0.5 = 8. Had the start been read when the tween was made, it would be 5.
  Step(4);
  EXPECT_FLOAT_EQ(value, 8.0f) << "halfway from where it was when the delay ended";
}

TEST_F(TweenTest, APausedTweenHoldsUntilPlayed) {
  Tween t = Counter(1.0f, 1.0f);
  Step(2);
  t.Pause();
  EXPECT_TRUE(t.IsActive());
  EXPECT_FALSE(t.IsPlaying());
  // Time spent paused does not count: the value holds at 0.25, and two more frames after Play
  // bring it to 0.5 with no jump.
  Step(4);
  EXPECT_FLOAT_EQ(value, 0.25f);
  t.Play();
  EXPECT_TRUE(t.IsPlaying());
  Step(2);
  EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenTest, ATweenGoesOnWhileItsTargetIsInactiveAndIsDroppedSilentlyOnceItIsDestroyed) {
  engine::GameObject* ball = engine::GameObject::Create("ball");
  Tween t = tween::MoveLocal(ball->GetTransform(), Vector3(8.0f, 0.0f, 0.0f), 1.0f)
                .SetEase(Ease::Linear)
                .OnUpdate(Mark("update"))
                .OnComplete(Mark("complete"));
  // Being inactive does not hold up the tween: after 0.25 s it has moved the ball 8 * 0.25 = 2
  // along x.
  ball->SetActive(false);
  Step(2);
  EXPECT_FLOAT_EQ(ball->GetTransform().LocalPosition().x, 2.0f);
  log.clear();
  // The handle is checked before another frame runs, so the tween has to end with the request to
  // destroy its target, and neither callback may run afterwards.
  engine::Object::Destroy(ball);
  EXPECT_FALSE(t.IsActive()) << "a target due for destruction ends the tween at once";
  Step(10);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenTest, ATargetDestroyedInsideACallbackStopsTheRestOfThatStep) {
  engine::GameObject* ball = engine::GameObject::Create("ball");
  // The tween lasts a single frame, so update, step and completion all fall due in the same step.
  // Destroying the target in the first must cancel the other two.
  tween::MoveLocal(ball->GetTransform(), Vector3(1.0f, 0.0f, 0.0f), 0.125f)
      .OnUpdate([&] { engine::Object::Destroy(ball); })
      .OnStepComplete(Mark("step"))
      .OnComplete(Mark("complete"));
  Step(3);
  EXPECT_TRUE(log.empty());
}

TEST_F(TweenTest, KillingEveryTweenOfATargetLeavesOtherTargetsAlone) {
  engine::GameObject* ball = engine::GameObject::Create("ball");
  engine::GameObject* keeper = engine::GameObject::Create("keeper");
  engine::Transform& ballTransform = ball->GetTransform();
  tween::MoveLocal(ballTransform, Vector3(4.0f), 1.0f);
  tween::ScaleUniform(ballTransform, 3.0f, 1.0f);
  Tween other = tween::MoveLocal(keeper->GetTransform(), Vector3(4.0f), 1.0f);
  int scoreTicks = 0;
  // Only the address of score serves as an identity, which lets a tween without an engine object
  // be found and killed as a group; the number is not used.
  const int score = 0;
  Tween counter = tween::Value(0.0f, 1.0f, 1.0f, [&](float) { ++scoreTicks; }).SetTarget(tween::TweenTarget::Id(&score));
  Step(2);
  // Both tweens of the ball are completed, so its position and scale land on their ends after only
  // two frames, and the return value counts the tweens killed.
  EXPECT_EQ(tween::KillTweensOf(ballTransform, true), 2);
  EXPECT_EQ(ballTransform.LocalPosition(), Vector3(4.0f));
  EXPECT_EQ(ballTransform.LocalScale(), Vector3(3.0f));
  EXPECT_TRUE(other.IsActive());
  EXPECT_EQ(tween::KillTweensOf(tween::TweenTarget::Id(&score)), 1);
  EXPECT_FALSE(counter.IsActive());
  // One tick for each of the two frames; the kill without completion adds none.
  EXPECT_EQ(scoreTicks, 2);
  EXPECT_EQ(tween::KillTweensOf(tween::TweenTarget()), 0) << "no target never means every tween";
  EXPECT_TRUE(other.IsActive());
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweensDuringTheStep) {
  Tween first = Counter(1.0f, 0.25f);
  Tween second;
  // Kills the very tween whose callback is running and makes a new one on the same value.
  // Completing first writes 1 and logs at once, and the second tween must not run in this frame,
  // or value would no longer be 1.
  first.OnUpdate([&] {
    first.Kill(true);
    second = Counter(5.0f, 0.25f).OnStart(Mark("second starts"));
  });
  first.OnComplete(Mark("first completes"));
  Step(1);
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(log, Strings{"first completes@0.125"});
  // The second tween starts on the frame at 0.250 s, and its 0.25 s are over one frame later.
  Step(2);
  EXPECT_EQ(log, (Strings{"first completes@0.125", "second starts@0.250"})) << "a tween made in a step waits for the next";
  EXPECT_EQ(value, 5.0f);
}

TEST_F(TweenTest, BadSettingsAreLoggedAndMended) {
  // The bad duration and delay act as zero and the bad loop count as endless. Endless loops of
  // zero length could never use up a frame's time, so the tween has to play once and end.
  Tween t = Counter(1.0f, -2.0f).SetDelay(-1.0f).SetLoops(-7);
  EXPECT_TRUE(recorder.Contains(LogType::Error, "duration must be zero or more"));
  EXPECT_TRUE(recorder.Contains(LogType::Error, "delay must be zero or more"));
  EXPECT_TRUE(recorder.Contains(LogType::Error, "Loops below -1"));
  Step(1);
  EXPECT_EQ(value, 1.0f) << "an endless loop of nothing plays once";
  EXPECT_FALSE(t.IsActive());
}

// Built without the fixture, so there is no manager here. The chained setters and Kill must still
// work on the null handle, and the setter must never write.
TEST(TweenWithoutManagerTest, ShortcutsLogAndHandNullHandlesWhoseCallsDoNothing) {
  testing_support::LogRecorder recorder;
  testing_support::SimulatedEngine sim;
  float value = 0.0f;
  Tween t = tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).SetDelay(1.0f).OnComplete([] {});
  EXPECT_TRUE(recorder.Contains(LogType::Error, "No tween manager is running"));
  EXPECT_FALSE(t.IsActive());
  t.Kill(true);
  sim.StepFrames(70);
  EXPECT_EQ(value, 0.0f);
}

}  // namespace
