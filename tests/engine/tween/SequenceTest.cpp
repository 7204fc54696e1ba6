/*
 * Plays sequences of tweens on a simulated engine with fixed frames and checks where each item
 * falls on the timeline. The fixture's tweens and callbacks write "name@time" strings into one
 * log, so a single comparison covers which callbacks ran, when and in what order. Sequences are
 * built first and then advanced with Step; the tween manager made on the simulated engine plays
 * them. Loops, killing, destroyed targets and the refusal of late changes are covered as well.
 */
#include "engine/tween/Sequence.h"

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
using tween::Sequence;
using tween::Tween;
using Strings = std::vector<std::string>;

// Frames of 1/8 s add up exactly, so the frame on which something happens is exact too.
constexpr double kFrame = 0.125;

class SequenceTest : public ::testing::Test {
 protected:
  // The ball is the last member declared, so it is created after the simulated engine and the
  // tween manager exist. Moving its declaration up would change that.
  SequenceTest() : ball(engine::GameObject::Create("ball")) {}

  void Step(int frames = 1) { sim.StepFrames(frames, kFrame); }
  // Keeps five characters of a text such as "0.250000", giving three decimals. From 10 s on it
  // would keep only two.
  std::string Now() const { return std::to_string(engine::Time::TimeSinceStart()).substr(0, 5); }
  // The time is read when the callback runs, not when it is made. The name is copied, so a
  // temporary string may be passed.
  tween::Callback Mark(std::string name) {
    return [this, name] { log.push_back(name + "@" + Now()); };
  }
  /// A linear tween of `value` to end over seconds that logs its start and completion under name.
  Tween Counter(float& value, float end, float seconds, const std::string& name) {
    // Holds value by reference, so the variable must outlive the tween; the tests pass the
    // fixture's floats, declared before the tween manager.
    return tween::To([&value] { return value; }, [&value](float v) { value = v; }, end, seconds)
        .SetEase(Ease::Linear)
        .OnStart(Mark(name + " start"))
        .OnComplete(Mark(name + " complete"));
  }
  float X() const { return ball->GetTransform().LocalPosition().x; }
  /// The ball moves to x = 1 in 0.5 s, a callback runs, then it moves on to x = 2 in 0.5 s.
  Sequence TwoMoves() {
    // The returned handle may be ignored: the sequence plays on without it, as some tests rely on.
    return tween::NewSequence()
        .Append(tween::MoveLocalX(ball->GetTransform(), 1.0f, 0.5f).SetEase(Ease::Linear))
        .AppendCallback(Mark("between"))
        .Append(tween::MoveLocalX(ball->GetTransform(), 2.0f, 0.5f).SetEase(Ease::Linear))
        .OnStepComplete(Mark("step"))
        .OnComplete(Mark("sequence complete"));
  }

  Strings log;
  float a = 0.0f;
  float b = 0.0f;
  float c = 0.0f;
  float d = 0.0f;
  testing_support::LogRecorder recorder;
  testing_support::SimulatedEngine sim;
  tween::TweenManager tweens{sim.engine};
  engine::GameObject* ball;
};

TEST_F(SequenceTest, AppendJoinInsertIntervalsAndCallbacksPlaceEachItemOnTheTimeline) {
  // Lasts 0.25 s, with its callback at the very end, where the outer sequence also ends.
  Sequence inner = tween::NewSequence().Append(Counter(d, 1.0f, 0.25f, "d")).AppendCallback(Mark("inner callback"));
  Sequence sequence = tween::NewSequence()
                          .Append(Counter(a, 1.0f, 1.0f, "a"))         // 0 .. 1
                          .Join(Counter(b, 1.0f, 0.5f, "b"))           // 0 .. 0.5, with a
                          .AppendInterval(0.5f)                        // timeline ends at 1.5
                          .AppendCallback(Mark("callback"))            // at 1.5
                          .Insert(0.25f, Counter(c, 1.0f, 0.5f, "c"))  // 0.25 .. 0.75
                          .PrependInterval(0.25f)                      // everything 0.25 s later
                          .Append(inner)                               // 1.75 .. 2
                          .OnComplete(Mark("sequence complete"));
  EXPECT_FLOAT_EQ(sequence.Duration(), 2.0f);
  // At 0.75 s, a has run for 0.5 of its 1 s and c for 0.25 of its 0.5 s, both counted from their
  // shifted starts.
  Step(6);
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_FLOAT_EQ(c, 0.5f);
  Step(12);
  // Items that share a frame keep their timeline order: the callback at 1.75 comes before d
  // starts, and at 2 the nested items finish before the outer sequence reports completion.
  EXPECT_EQ(log, (Strings{"a start@0.250", "b start@0.250", "c start@0.500", "b complete@0.750", "c complete@1.000",
                          "a complete@1.250", "callback@1.750", "d start@1.750", "d complete@2.000",
                          "inner callback@2.000", "sequence complete@2.000"}));
  EXPECT_FALSE(sequence.IsActive());
  EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(SequenceTest, EachTweenReadsItsStartWhenTheTimelineReachesIt) {
  TwoMoves();
  // At 0.75 s the second move is half done, between 1 and 2. Had it read its start while being
  // built, it would run from 0 and be at 1.
  Step(6);
  EXPECT_FLOAT_EQ(X(), 1.5f) << "the second move starts from where the first one ended";
  Step(2);
  EXPECT_EQ(X(), 2.0f);
  EXPECT_EQ(log, (Strings{"between@0.500", "step@1.000", "sequence complete@1.000"}));
}

TEST_F(SequenceTest, RestartLoopsRewindToTheStartAndRunTheCallbacksEveryLoop) {
  TwoMoves().SetLoops(2, LoopType::Restart);
  // 1.25 s is 0.25 s into the second loop, halfway through a first move that starts at 0 again.
  Step(10);
  EXPECT_FLOAT_EQ(X(), 0.5f) << "the second loop begins again from the first move's start";
  Step(6);
  EXPECT_EQ(X(), 2.0f);
  EXPECT_EQ(log, (Strings{"between@0.500", "step@1.000", "between@1.500", "step@2.000", "sequence complete@2.000"}));
}

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackAndEndExactlyAtTheStart) {
  TwoMoves().SetLoops(2, LoopType::Yoyo);
  Step(10);
  EXPECT_FLOAT_EQ(X(), 1.5f) << "a quarter of a second back from the end";
  // 1.75 s is 0.75 s into the way back, leaving 0.25 s of the first move to undo.
  Step(4);
  EXPECT_FLOAT_EQ(X(), 0.5f);
  Step(2);
  EXPECT_EQ(X(), 0.0f);
  EXPECT_EQ(log, (Strings{"between@0.500", "step@1.000", "step@2.000", "sequence complete@2.000"}))
      << "a callback runs when passed going forward only";
}

TEST_F(SequenceTest, KillWithCompleteJumpsEveryTweenToItsEndWithoutTheCallbacksInside) {
  Sequence sequence = TwoMoves();
  // Extends the timeline to 2 s with a tween that has not started when the kill comes, so the jump
  // must reach items still ahead.
  sequence.Append(Counter(a, 3.0f, 1.0f, "a"));
  Step(1);
  sequence.Kill(true);
  EXPECT_EQ(X(), 2.0f);
  EXPECT_EQ(a, 3.0f);
  // Only the sequence's own completion is reported. Neither "between" nor "step" nor a's start and
  // completion is logged.
  EXPECT_EQ(log, Strings{"sequence complete@0.125"});
  Step(10);
  EXPECT_EQ(log, Strings{"sequence complete@0.125"});
}

TEST_F(SequenceTest, ANestedTweenWhoseTargetIsDestroyedIsSkippedAndTheSequencePlaysOn) {
  tween::NewSequence()
      .Append(tween::MoveLocalX(ball->GetTransform(), 1.0f, 0.5f).OnComplete(Mark("ball complete")))
      .Join(Counter(a, 1.0f, 1.0f, "a"))
      .OnComplete(Mark("sequence complete"));
  // The ball is halfway through its move when it is destroyed. Its completion is never logged,
  // while a, joined beside it, runs its full second.
  Step(2);
  engine::Object::Destroy(ball);
  Step(8);
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(log, (Strings{"a start@0.125", "a complete@1.000", "sequence complete@1.000"}));
}

TEST_F(SequenceTest, ASequenceIsBuiltBeforeItPlaysAndItsTweensAreControlledThroughIt) {
  Tween first = Counter(a, 1.0f, 1.0f, "a");
  // Owned by the sequence from here on. Adding it again, killing it or changing its loops is
  // refused with an error, and it stays active.
  Sequence sequence = tween::NewSequence().Append(first);
  sequence.Append(first);
  EXPECT_TRUE(recorder.Contains(LogType::Error, "already in a sequence"));

  first.Kill();
  EXPECT_TRUE(recorder.Contains(LogType::Error, "Killing a tween inside a sequence is refused"));
  first.SetLoops(3);
  EXPECT_TRUE(recorder.Contains(LogType::Error, "Setting the loops of a tween inside a sequence is refused"));
  EXPECT_TRUE(first.IsActive());

  Tween played = Counter(b, 1.0f, 1.0f, "b");
  // One frame starts both the sequence and the free tween, which makes the next two appends too
  // late. The refused one leaves the other sequence empty, hence its duration of 0.
  Step(1);
  sequence.Append(Counter(c, 1.0f, 1.0f, "c"));
  EXPECT_TRUE(recorder.Contains(LogType::Error, "started playing cannot take more"));
  Sequence other = tween::NewSequence().Append(played);
  EXPECT_TRUE(recorder.Contains(LogType::Error, "has not played yet"));
  EXPECT_FLOAT_EQ(other.Duration(), 0.0f);

  sequence.Pause();
  EXPECT_FALSE(first.IsPlaying()) << "a nested tween plays as its sequence does";
  sequence.Play();
  // Together with the frame before the pause this makes 1.125 s, enough for the one accepted
  // tween. A second copy or the late append would have kept the sequence running.
  Step(8);
  EXPECT_EQ(a, 1.0f);
  EXPECT_FALSE(first.IsActive());
}

}  // namespace
