#pragma once

namespace engine::tween {

/// The shape of a tween's progress over one loop step. Every ease starts exactly at 0 and ends exactly at 1.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  /// Pulls back before leaving; the overshoot sets how far (1.70158 by default).
  InBack,
  /// Overshoots the end, then settles; the overshoot sets how far (1.70158 by default).
  OutBack,
  InOutBack,
  /// Springs around the start; the amplitude (at least 1) and period (in steps, 0.3 by default) shape it.
  InElastic,
  OutElastic,
  /// The period defaults to 0.45 here.
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
  /// Blinks between the eased progress and the end value; the count of blinks (rounded, at least 1) and a
  /// period in -1..1 (0 even blinks, towards 1 blinks that fade out, towards -1 blinks that grow) shape it.
  Flash,
  /// Flash whose progress eases in.
  InFlash,
  /// Flash whose progress eases out.
  OutFlash,
  /// Flash whose progress eases in and out.
  InOutFlash,
};

/// The overshoot (Back), amplitude (Elastic) or blink count (Flash) an ease uses when none is given.
float DefaultOvershootOrAmplitude(Ease ease);
/// The period an ease uses when none is given: 0.3 (0.45 for InOutElastic) for Elastic, 0 for the rest.
float DefaultPeriod(Ease ease);

/// Progress of the ease at t in 0..1 of a step: exactly 0 at t <= 0 and exactly 1 at t >= 1; in between
/// it may leave 0..1 (Back, Elastic).
float Evaluate(Ease ease, float t, float overshootOrAmplitude, float period);

}  // namespace engine::tween
