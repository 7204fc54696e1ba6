/*
 * Runs an animated number frame by frame and compares the text it draws with values worked out by
 * hand. Make builds the number and subscribes to its events, the view calls its Update once in
 * each simulated frame, and Run or FramesUntilFinished steps the engine and collects the result.
 * With frames of 1/16 s a change lasting 1 s takes 16 steps, and fractions are cut off in the
 * text. Changes queue up, and three or more waiting ones speed up the one in progress.
 */
#include "framework/number/QelNumber.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Culture.h"
#include "engine/base/NumberFormat.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::LogType;
using engine::ui::Text;
using Qelvane::Plugins::QelNumber::QelNumber;
using Strings = std::vector<std::string>;

// Frames of 1/16 s add up exactly, so every counted value is exact too.
constexpr double kFrame = 0.0625;

/// The view that owns a number and updates it once per frame.
class CounterView : public engine::Component {
 public:
  QelNumber* number = nullptr;

 protected:
  void OnUpdate() override {
    if (number != nullptr) number->Update();
  }
};

class QelNumberTest : public ::testing::Test {
 protected:
  QelNumberTest() {
    // Fixes the digit grouping, so 1000 reads 1,000 on whatever machine runs the tests.
    engine::Culture::SetDevice(engine::Culture::FromName("en-US"));
    engine::GameObject* object = engine::GameObject::Create("coins");
    text = object->AddComponent<Text>();
    view = object->AddComponent<CounterView>();
  }

  /// Makes the number under test, subscribed to its events.
  QelNumber& Make(float increaseTime, float decreaseTime, int updateInterval = 1) {
    number = std::make_unique<QelNumber>(text, increaseTime, decreaseTime, updateInterval);
    Watch();
    return *number;
  }
  void Watch() {
    // The view holds a plain pointer, so Watch has to follow each replacement of number; otherwise
    // the next frame would update a destroyed one.
    view->number = number.get();
    finished = number->AnimationFinished().Subscribe([this] { ++finishes; });
    // Reads the text inside the handler: finding the old text there shows the event came before
    // the redraw.
    digits = number->DigitCountChanged().Subscribe([this] { digitChanges.push_back("while " + text->GetText()); });
  }
  /// Runs frames and returns the text shown after each.
  Strings Run(int frames) {
    Strings shown;
    for (int i = 0; i < frames; ++i) {
      sim.StepFrames(1, kFrame);
      shown.push_back(text->GetText());
    }
    return shown;
  }
  /// Frames until AnimationFinished is raised (at most limit).
  int FramesUntilFinished(int limit = 200) {
    for (int frame = 1; frame <= limit; ++frame) {
      sim.StepFrames(1, kFrame);
      if (finishes > 0) return frame;
    }
    // No expected frame count is negative, so a missing finish fails the comparison.
    return -1;
  }

  int finishes = 0;
  /// The text shown at each DigitCountChanged.
  Strings digitChanges;
  testing_support::LogRecorder recorder;
  testing_support::SimulatedEngine sim;
  Text* text = nullptr;
  CounterView* view = nullptr;
  std::unique_ptr<QelNumber> number;
  // Declared after number, so both subscriptions are destroyed before it.
  engine::Subscription finished;
  engine::Subscription digits;
};

TEST_F(QelNumberTest, CountsFrom100To400InOneAndAHalfSecondsShowingWholeNumbersOnly) {
  QelNumber& coins = Make(1.5f, 0.5f);
  coins.SetCurrent(100);
  coins.ChangeTo(400);
  EXPECT_EQ(coins.Target(), 400);
  EXPECT_EQ(coins.PreviousTarget(), 100);
  EXPECT_EQ(text->GetText(), "100");

  // 12.5 a frame: half-way values show the whole number below them.
  EXPECT_EQ(Run(24), (Strings{"112", "125", "137", "150", "162", "175", "187", "200", "212", "225", "237", "250",
                              "262", "275", "287", "300", "312", "325", "337", "350", "362", "375", "387", "400"}));
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(Run(3), (Strings{"400", "400", "400"}));
  EXPECT_EQ(finishes, 1);
}

TEST_F(QelNumberTest, EveryChangeTakesItsDirectionsTimeWhateverItsDistance) {
  struct Case {
    int64_t from;
    int64_t to;
    int frames;
  };
  // Up in 1 s, down in 0.5 s.
  for (const Case& c : {Case{0, 100, 16}, Case{0, 1'000'000, 16}, Case{1'000'000, 0, 8}, Case{7, 3, 8}}) {
    QelNumber& counter = Make(1.0f, 0.5f);
    counter.SetCurrent(c.from);
    counter.ChangeTo(c.to);
    // FramesUntilFinished stops at any count above zero, so the finish of the previous case must
    // be cleared.
    finishes = 0;
    EXPECT_EQ(FramesUntilFinished(), c.frames) << c.from << " to " << c.to;
    EXPECT_EQ(text->GetText(), engine::NumberFormat::FormatN0(static_cast<double>(c.to)));
  }
}

TEST_F(QelNumberTest, ThreeQueuedChangesRunTheFirstTenTimesFasterThenTheRestAtNormalSpeed) {
  QelNumber& coins = Make(1.0f, 1.0f);
  coins.SetCurrent(0);
  coins.ChangeTo(100);
  coins.ChangeTo(200);
  coins.ChangeTo(300);
  EXPECT_EQ(coins.Target(), 300);

  const Strings shown = Run(40);
  // 62.5 a frame while three wait; 6.25 a frame once two are left.
  EXPECT_EQ(Strings(shown.begin(), shown.begin() + 3), (Strings{"62", "100", "106"}));
  // The first change takes 2 frames and the others 16 each, so 200 shows on frame 18, index 17,
  // and 300 on frame 34, index 33.
  EXPECT_EQ(shown[17], "200");
  EXPECT_EQ(shown[16], "193");
  EXPECT_EQ(shown[33], "300");
  EXPECT_EQ(shown[32], "293");
  EXPECT_EQ(finishes, 1);
}

TEST_F(QelNumberTest, FourQueuedChangesRunTheFirstFourThirdsFasterStill) {
  QelNumber& coins = Make(1.0f, 1.0f);
  coins.SetCurrent(0);
  for (int64_t to : {100, 200, 300, 400}) coins.ChangeTo(to);
  // 13.33 times 6.25 a frame, then 10 times while three are left.
  EXPECT_EQ(Run(5), (Strings{"83", "100", "162", "200", "206"}));
}

TEST_F(QelNumberTest, ChangingToTheTargetFinishesOnTheNextUpdate) {
  QelNumber& coins = Make(1.0f, 1.0f);
  coins.SetCurrent(50);
  coins.ChangeTo(50);
  EXPECT_EQ(finishes, 0);
  EXPECT_EQ(Run(1), Strings{"50"});
  EXPECT_EQ(finishes, 1);
}

TEST_F(QelNumberTest, GoingFrom999To1000ReportsTheDigitCountChangeOnceBeforeTheTextChanges) {
  QelNumber& coins = Make(1.0f, 1.0f);
  coins.SetCurrent(999);
  coins.ChangeTo(1000);
  digitChanges.clear();
  const Strings shown = Run(16);
  // Stands at 999.9375 by now, still drawn with three digits.
  EXPECT_EQ(shown[14], "999");
  EXPECT_EQ(shown[15], "1,000");
  EXPECT_EQ(digitChanges, Strings{"while 999"});
}

TEST_F(QelNumberTest, WithoutATextEveryRedrawReportsADigitCountChangeAndTheSecondTextStillGetsIt) {
  const auto dollars = [](double value) {
    std::string shown = "$";
    shown += engine::NumberFormat::FormatInt(static_cast<int64_t>(value));
    return shown;
  };
  number = std::make_unique<QelNumber>(nullptr, dollars, 1.0f, 1.0f, 1);
  Watch();
  number->NumberRichText = text;
  number->SetCurrent(5);
  number->SetCurrent(6);
  // Both values have the same length, yet each redraw reports, as the number was built with a null
  // text.
  EXPECT_EQ(digitChanges, (Strings{"while ", "while $5"}));
  EXPECT_EQ(text->GetText(), "$6");
  EXPECT_EQ(number->Formatter()(7.0), "$7");
}

TEST_F(QelNumberTest, ClearingDuringAChangeShowsTheTargetAtOnceAndReportsNoFinish) {
  QelNumber& coins = Make(1.0f, 1.0f);
  coins.SetCurrent(0);
  coins.ChangeTo(100);
  coins.ChangeTo(300);
  // Reaches 18.75, far from both targets, so 300 can come from nothing but the clear.
  Run(3);
  coins.ClearAllAnimations();
  EXPECT_EQ(text->GetText(), "300");
  EXPECT_EQ(Run(20), Strings(20, "300"));
  EXPECT_EQ(finishes, 0);

  coins.ChangeTo(200);
  // A full second again: nothing left from the dropped queue shortens it.
  EXPECT_EQ(FramesUntilFinished(), 16);
}

TEST_F(QelNumberTest, TheUpdateIntervalRedrawsEveryNthUpdateAndZeroIsRefused) {
  QelNumber& every2 = Make(1.0f, 1.0f, 2);
  every2.SetCurrent(0);
  every2.ChangeTo(16);
  // The count gains 1 a frame, but the frames between redraws keep the old text; no time is lost,
  // as 4 shows on frame 4.
  EXPECT_EQ(Run(5), (Strings{"0", "2", "2", "4", "4"}));

  QelNumber& zero = Make(1.0f, 1.0f, 0);
  EXPECT_TRUE(recorder.Contains(LogType::Error, "update interval must be at least 1"));
  zero.SetCurrent(0);
  zero.ChangeTo(16);
  // Counts as if the interval were 1.
  EXPECT_EQ(Run(3), (Strings{"1", "2", "3"}));
}

TEST_F(QelNumberTest, TheCountStandsStillWhileTheTimeScaleIsZero) {
  QelNumber& coins = Make(1.0f, 1.0f);
  coins.SetCurrent(0);
  coins.ChangeTo(16);
  Run(2);
  engine::Time::SetTimeScale(0.0f);
  // Frames keep coming, but with no scaled time to add; afterwards the count goes on from 2 with
  // no jump.
  EXPECT_EQ(Run(5), Strings(5, "2"));
  engine::Time::SetTimeScale(1.0f);
  EXPECT_EQ(Run(1), Strings{"3"});
}

}  // namespace
