/*
 * Checks the easing curves by evaluating them directly, with no tween or clock involved. One test
 * sweeps every listed ease for exact ends and for continuity, another compares single points with
 * values worked out by hand, and the last two cover the extra parameters that shape the back,
 * elastic and flash curves. Most evaluations go through Default, which supplies the parameters
 * belonging to the ease.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::tween::Ease;
using engine::tween::Evaluate;

struct NamedEase {
  Ease ease;
  const char* name;
};

// Kept by hand: an ease missing from this table is not covered by the sweep. The names serve only
// to label failures.
const std::vector<NamedEase> kAllEases = {
    {Ease::Linear, "Linear"},       {Ease::InSine, "InSine"},         {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"}, {Ease::InQuad, "InQuad"},         {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"}, {Ease::InCubic, "InCubic"},       {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"}, {Ease::InQuart, "InQuart"},     {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"}, {Ease::InQuint, "InQuint"},     {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"}, {Ease::InExpo, "InExpo"},       {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"}, {Ease::InCirc, "InCirc"},         {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"}, {Ease::InBack, "InBack"},         {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"}, {Ease::InElastic, "InElastic"},   {Ease::OutElastic, "OutElastic"},
    {Ease::InOutElastic, "InOutElastic"}, {Ease::InBounce, "InBounce"}, {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"}, {Ease::Flash, "Flash"},       {Ease::InFlash, "InFlash"},
    {Ease::OutFlash, "OutFlash"},   {Ease::InOutFlash, "InOutFlash"},
};

// Evaluates with the ease's own default parameters. Tests that vary overshoot, amplitude or period
// call Evaluate directly.
float Default(Ease ease, float t) {
  return Evaluate(ease, t, engine::tween::DefaultOvershootOrAmplitude(ease), engine::tween::DefaultPeriod(ease));
}

TEST(EaseTest, EveryEaseStartsExactlyAtZeroEndsExactlyAtOneAndHasNoJumps) {
  for (const NamedEase& entry : kAllEases) {
    SCOPED_TRACE(entry.name);
    EXPECT_EQ(Default(entry.ease, 0.0f), 0.0f);
    EXPECT_EQ(Default(entry.ease, 1.0f), 1.0f);
    EXPECT_EQ(Default(entry.ease, -0.5f), 0.0f) << "before the start it stays at the start";
    EXPECT_EQ(Default(entry.ease, 1.5f), 1.0f) << "after the end it stays at the end";
    // A wrong branch of a piecewise curve shows as a jump between neighbouring samples.
    constexpr int kSamples = 2000;
    // Zero is the value at t = 0, checked above, so the first sample is compared with the true
    // start.
    float previous = 0.0f;
    float largestJump = 0.0f;
    for (int i = 1; i <= kSamples; ++i) {
      const float value = Default(entry.ease, static_cast<float>(i) / kSamples);
      largestJump = std::max(largestJump, std::abs(value - previous));
      previous = value;
    }
    // The limit must leave room for the circular curves, which are vertical at one end. OutCirc's
    // first step, at t = 0.0005, is already sqrt(1 - 0.9995^2), about 0.032. Fewer samples would
    // make that step larger and could break the limit without any fault in the curve.
    EXPECT_LT(largestJump, 0.05f);
  }
}

TEST(EaseTest, KnownPointsOfTheCurves) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // Points chosen where the result is easy to derive: OutQuart at 0.5 is 1 - 0.5^4 = 0.9375,
  // OutSine at 1/3 is sin(30 degrees) = 0.5, and InExpo at 0.9 is 2^(10 * (0.9 - 1)) = 0.5. The
  // InOut eases at 0.5 check that their two halves meet.
  const std::vector<Case> cases = {
      {Ease::Linear, 0.25f, 0.25f},        {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},       {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InQuint, 0.5f, 0.03125f},     {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::OutSine, 1.0f / 3.0f, 0.5f},  {Ease::InExpo, 0.9f, 0.5f},
      {Ease::OutExpo, 0.1f, 0.5f},         {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
      {Ease::OutBounce, 1.0f / 2.75f, 1.0f}, {Ease::InOutBounce, 0.5f, 0.5f},
      {Ease::InOutElastic, 0.5f, 0.5f},    {Ease::InOutBack, 0.5f, 0.5f},
  };
  for (const Case& c : cases) EXPECT_NEAR(Default(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease);
}

TEST(EaseTest, BackAndElasticLeaveTheRangeByTheirOvershootAndAmplitude) {
  float lowest = 0.0f;
  float highest = 0.0f;
  float highestStrong = 0.0f;
  // Both ends are left out, so the extremes come from the inside of the curves.
  for (int i = 1; i < 1000; ++i) {
    const float t = static_cast<float>(i) / 1000.0f;
    lowest = std::min(lowest, Default(Ease::InBack, t));
    highest = std::max(highest, Default(Ease::OutElastic, t));
    // On the classic formula 1 + 4u^3 + 3u^2 with u = t - 1, an overshoot of 3 peaks at u = -0.5
    // with 1.25, which is why 1.2 is a fair lower bound.
    highestStrong = std::max(highestStrong, Evaluate(Ease::OutBack, t, 3.0f, 0.0f));
  }
  EXPECT_NEAR(lowest, -0.1f, 0.01f) << "the classic back curve dips about 10% below the start";
  EXPECT_GT(highest, 1.2f) << "the elastic curve springs past the end";
  EXPECT_GT(highestStrong, Default(Ease::OutBack, 0.7f)) << "a larger overshoot goes further";
  EXPECT_GT(highestStrong, 1.2f);
  // The ends must stay exact with parameters other than the defaults too.
  EXPECT_EQ(Evaluate(Ease::OutBack, 0.0f, 3.0f, 0.0f), 0.0f);
  EXPECT_EQ(Evaluate(Ease::OutElastic, 1.0f, 2.0f, 0.1f), 1.0f);
}

TEST(EaseTest, FlashReachesTheEndAtEachOfItsBlinksAndRestsOnTheProgressBetween) {
  for (int count : {1, 3, 4}) {
    SCOPED_TRACE(count);
    for (int k = 0; k < count; ++k) {
      // Each blink takes 1/count of the time and peaks in its middle: for 3 blinks at 1/6, 1/2 and
      // 5/6.
      const float peak = (static_cast<float>(k) + 0.5f) / static_cast<float>(count);
      EXPECT_NEAR(Evaluate(Ease::Flash, peak, static_cast<float>(count), 0.0f), 1.0f, 1e-5f);
      const float trough = static_cast<float>(k + 1) / static_cast<float>(count);
      // The last blink has no trough after it, since the curve finishes at 1. For 3 blinks the
      // troughs are at 1/3 and 2/3.
      if (k + 1 < count) {
        EXPECT_NEAR(Evaluate(Ease::Flash, trough, static_cast<float>(count), 0.0f), trough, 1e-5f)
            << "between blinks it rests on the progress";
      }
    }
    EXPECT_EQ(Evaluate(Ease::Flash, 1.0f, static_cast<float>(count), 0.0f), 1.0f);
  }
  // Middle of the third blink of three, where fading has had the longest time to act. The negative
  // period is checked at the first peak instead, 1/6.
  const float lastPeak = 2.5f / 3.0f;
  EXPECT_LT(Evaluate(Ease::Flash, lastPeak, 3.0f, 1.0f), Evaluate(Ease::Flash, lastPeak, 3.0f, 0.0f))
      << "a positive period makes the later blinks fade";
  EXPECT_LT(Evaluate(Ease::Flash, 0.5f / 3.0f, 3.0f, -1.0f), Evaluate(Ease::Flash, 0.5f / 3.0f, 3.0f, 0.0f))
      << "a negative period makes the early blinks weak";
}

}  // namespace
