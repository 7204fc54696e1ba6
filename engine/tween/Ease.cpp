/*
 * Turns the linear time of a tween step into eased progress. Evaluate settles both ends itself,
 * then picks a formula by ease; the power, bounce, spring and flash families share the helpers
 * above it. The out and in-out forms are mostly the in form mirrored or joined from two halves at
 * t = 0.5. All functions are pure, so the result depends on the arguments alone.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::tween {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// With this value InBack dips about 0.1 below the start and OutBack rises about 0.1 above the end.
constexpr float kBackOvershoot = 1.70158f;
// The in-out back curve uses a larger overshoot so each half overshoots as far as the one-sided curves.
constexpr float kInOutBackScale = 1.525f;

float InPower(float t, int power) {
  float result = t;
  for (int i = 1; i < power; ++i) result *= t;
  return result;
}

// The in curve turned by half a circle: for t = 0.25 and power 2 it gives 1 - 0.75 * 0.75 =
// 0.4375.
float OutPower(float t, int power) { return 1.0f - InPower(1.0f - t, power); }

// Each half runs at double speed and half height, meeting at 0.5. With power 2, t = 0.25 gives
// 0.125 and t = 0.75 gives 0.875.
float InOutPower(float t, int power) {
  return t < 0.5f ? 0.5f * InPower(2.0f * t, power) : 1.0f - 0.5f * InPower(2.0f - 2.0f * t, power);
}

// Four parabolas that each reach 1 where they meet the next. The later three are centred by
// shifting t and dip to 0.75, 0.9375 and 0.984375; the scale is kStep squared, which makes the
// first arc hit 1 at t = 1 / kStep.
float OutBounce(float t) {
  constexpr float kScale = 7.5625f;
  constexpr float kStep = 2.75f;
  if (t < 1.0f / kStep) return kScale * t * t;
  if (t < 2.0f / kStep) {
    t -= 1.5f / kStep;
    return kScale * t * t + 0.75f;
  }
  if (t < 2.5f / kStep) {
    t -= 2.25f / kStep;
    return kScale * t * t + 0.9375f;
  }
  t -= 2.625f / kStep;
  return kScale * t * t + 0.984375f;
}

float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }

struct Spring {
  float amplitude;
  float period;
  float shift;
};

// An amplitude below 1 cannot reach the end value, so it is raised to 1 as the classic curves do.
Spring MakeSpring(float amplitude, float period, float fallbackPeriod) {
  // The negated comparisons here and below also catch NaN.
  if (!(period > 0.0f)) period = fallbackPeriod;
  if (!(amplitude >= 1.0f)) return Spring{1.0f, period, period / 4.0f};
  // The shift makes the wave -1 / amplitude at u = 0, so OutElastic starts from 0: amplitude * (-1
  // / amplitude) + 1. For amplitude 1 this equals the quarter period used above. asin needs the
  // amplitude to be at least 1.
  return Spring{amplitude, period, period / (2.0f * kPi) * std::asin(1.0f / amplitude)};
}

float Wave(const Spring& spring, float u) { return std::sin((u - spring.shift) * (2.0f * kPi) / spring.period); }

// Moves from the envelope towards 1 and back once per blink; the strength scales how far each
// blink reaches.
float Flash(float envelope, float t, float count, float period) {
  const float blinks = std::max(1.0f, std::round(count));
  const float phase = t * blinks;
  // A triangle wave: 0 at the edges of a blink and 1 in its middle. With 2 blinks, t = 0.25 gives
  // phase 0.5 and a full blink.
  const float blink = 1.0f - std::abs(2.0f * (phase - std::floor(phase)) - 1.0f);
  const float bias = std::clamp(period, -1.0f, 1.0f);
  float strength = 1.0f;
  // At t = 0.5 a bias of 1 leaves a strength of 0.25, and a bias of 0.5 leaves 0.5.
  if (bias > 0.0f) strength = std::pow(1.0f - t, 2.0f * bias);
  if (bias < 0.0f) strength = std::pow(t, -2.0f * bias);
  return envelope + (1.0f - envelope) * blink * strength;
}

}  // namespace

float DefaultOvershootOrAmplitude(Ease ease) {
  switch (ease) {
    case Ease::InBack:
    case Ease::OutBack:
    case Ease::InOutBack:
      return kBackOvershoot;
    default:
      return 1.0f;
  }
}

float DefaultPeriod(Ease ease) {
  switch (ease) {
    case Ease::InElastic:
    case Ease::OutElastic:
      return 0.3f;
    case Ease::InOutElastic:
      return 0.45f;
    default:
      return 0.0f;
  }
}

float Evaluate(Ease ease, float t, float overshootOrAmplitude, float period) {
  // The exact ends must be settled here, because some formulas miss them: InExpo would give about
  // 0.001 at t = 0. NaN also fails this comparison and yields 0.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  const float s = overshootOrAmplitude;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine:
      return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine:
      return 0.5f * (1.0f - std::cos(kPi * t));
    case Ease::InQuad:
      return InPower(t, 2);
    case Ease::OutQuad:
      return OutPower(t, 2);
    case Ease::InOutQuad:
      return InOutPower(t, 2);
    case Ease::InCubic:
      return InPower(t, 3);
    case Ease::OutCubic:
      return OutPower(t, 3);
    case Ease::InOutCubic:
      return InOutPower(t, 3);
    case Ease::InQuart:
      return InPower(t, 4);
    case Ease::OutQuart:
      return OutPower(t, 4);
    case Ease::InOutQuart:
      return InOutPower(t, 4);
    case Ease::InQuint:
      return InPower(t, 5);
    case Ease::OutQuint:
      return OutPower(t, 5);
    case Ease::InOutQuint:
      return InOutPower(t, 5);
    case Ease::InExpo:
      return std::exp2(10.0f * (t - 1.0f));
    case Ease::OutExpo:
      return 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? 0.5f * std::exp2(20.0f * t - 10.0f) : 1.0f - 0.5f * std::exp2(10.0f - 20.0f * t);
    case Ease::InCirc:
      return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
      return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc: {
      if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
      const float u = 2.0f * t - 2.0f;
      return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
    }
    case Ease::InBack:
      return t * t * ((s + 1.0f) * t - s);
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return u * u * ((s + 1.0f) * u + s) + 1.0f;
    }
    case Ease::InOutBack: {
      const float k = s * kInOutBackScale;
      const float u = 2.0f * t;
      // The first half in u = 0..1; the second half uses v = -1..0, and both give 0.5 at the
      // middle.
      if (u < 1.0f) return 0.5f * (u * u * ((k + 1.0f) * u - k));
      const float v = u - 2.0f;
      return 0.5f * (v * v * ((k + 1.0f) * v + k) + 2.0f);
    }
    case Ease::InElastic: {
      const Spring spring = MakeSpring(s, period, 0.3f);
      const float u = t - 1.0f;
      return -(spring.amplitude * std::exp2(10.0f * u) * Wave(spring, u));
    }
    case Ease::OutElastic: {
      const Spring spring = MakeSpring(s, period, 0.3f);
      return spring.amplitude * std::exp2(-10.0f * t) * Wave(spring, t) + 1.0f;
    }
    case Ease::InOutElastic: {
      const Spring spring = MakeSpring(s, period, 0.45f);
      // u runs from -1 to 1, and both branches give 0.5 at u = 0, so the halves join without a
      // jump.
      const float u = 2.0f * t - 1.0f;
      if (u < 0.0f) return -0.5f * spring.amplitude * std::exp2(10.0f * u) * Wave(spring, u);
      return 0.5f * spring.amplitude * std::exp2(-10.0f * u) * Wave(spring, u) + 1.0f;
    }
    case Ease::InBounce:
      return InBounce(t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? 0.5f * InBounce(2.0f * t) : 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    case Ease::Flash:
      return Flash(t, t, s, period);
    case Ease::InFlash:
      return Flash(InPower(t, 2), t, s, period);
    case Ease::OutFlash:
      return Flash(OutPower(t, 2), t, s, period);
    case Ease::InOutFlash:
      return Flash(InOutPower(t, 2), t, s, period);
  }
  // Reached only by a value outside the enumerators, which then plays linearly.
  return t;
}

}  // namespace engine::tween
