#pragma once

#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenTarget.h"

namespace engine::tween {

class TweenState;

/// How a tween with several loops plays each one after the first.
enum class LoopType {
  /// Every loop starts again from the start value.
  Restart,
  /// Loops alternate direction: forth, back, forth...
  Yoyo,
};

/// The step of the frame that advances a tween.
enum class UpdateType {
  /// After OnUpdate and routines (FramePhase::Tweens).
  Normal,
  /// After OnLateUpdate (FramePhase::LateTweens).
  Late,
  /// In each fixed step, after OnFixedUpdate (FramePhase::FixedUpdateTweens), by the fixed step; as no
  /// fixed step runs at time scale 0, these stop then even on unscaled time.
  Fixed,
};

/// A tween's callback.
using Callback = std::function<void()>;

/// Which tween a handle names: a manager slot and a serial that is never reused in the process.
struct TweenId {
  uint32_t slot = 0;
  uint64_t serial = 0;
};

/// The controls shared by tweens and sequences. A handle is a cheap value that may be kept across frames:
/// once its tween has completed or been killed every call on it does nothing and IsActive is false.
/// A tween nested in a sequence is played by its sequence; pausing, playing, killing and timing it is
/// refused with an error. Setters return the handle for chaining.
template <class Self>
class TweenControls {
 public:
  /// The shape of the progress, with that ease's default overshoot, amplitude or blink count and period.
  Self& SetEase(Ease ease);
  /// The shape of the progress with an overshoot (Back), amplitude (Elastic) or blink count (Flash).
  Self& SetEase(Ease ease, float overshootOrAmplitude);
  /// The shape of the progress with its overshoot, amplitude or blink count and its period (Elastic, Flash).
  Self& SetEase(Ease ease, float overshootOrAmplitude, float period);
  /// Seconds to wait before the first loop; the start value is read when the wait is over.
  Self& SetDelay(float seconds);
  /// How often to play: 0 and 1 play once, -1 forever.
  Self& SetLoops(int loops, LoopType type = LoopType::Restart);
  /// The step of the frame that advances it, and whether it runs on unscaled time (on at time scale 0).
  Self& SetUpdate(UpdateType type, bool ignoreTimeScale = false);
  /// Whether it runs on unscaled time, keeping its update type.
  Self& SetUpdate(bool ignoreTimeScale);
  /// What it animates: killing the target's tweens reaches it, and an engine object target that is
  /// destroyed (or due for destruction) drops it without callbacks.
  Self& SetTarget(const TweenTarget& target);

  /// Runs once, when the first loop begins (after the delay). Replaces the previous one.
  Self& OnStart(Callback callback);
  /// Runs after every advance of its time (each tween step while it plays). Replaces the previous one.
  Self& OnUpdate(Callback callback);
  /// Runs at the end of every loop (each direction of a yoyo). Replaces the previous one.
  Self& OnStepComplete(Callback callback);
  /// Runs once, when the last loop ends. Replaces the previous one.
  Self& OnComplete(Callback callback);

  /// Stops advancing it until Play.
  Self& Pause();
  /// Advances it again after Pause.
  Self& Play();

  /// Ends it now. With complete it first jumps to its end value (skipping the callbacks inside a sequence)
  /// and runs OnComplete; otherwise it stops silently where it is.
  void Kill(bool complete = false);

  /// Whether it has neither completed nor been killed (nor lost its target).
  bool IsActive() const;
  /// Whether it is active and not paused.
  bool IsPlaying() const;
  /// Seconds of one loop, without the delay; 0 once inactive.
  float Duration() const;
  /// Which tween this handle names.
  TweenId Id() const { return id_; }

 protected:
  TweenControls() = default;
  explicit TweenControls(TweenId id) : id_(id) {}

  /// The live tween, or null.
  TweenState* Resolve() const;
  /// The live tween when it may be timed or controlled by itself; null (with an error) when nested.
  TweenState* ResolveOwnTimeline(const char* what) const;
  /// This handle as its own type, for chaining.
  Self& Me() { return static_cast<Self&>(*this); }

  TweenId id_;
};

/// A handle to one value tween: see TweenControls.
class Tween final : public TweenControls<Tween> {
 public:
  /// A handle naming no tween.
  Tween() = default;
  /// The handle of a tween the manager made.
  explicit Tween(TweenId id) : TweenControls(id) {}
};

/// Kills every tween whose target is this one (completing them first with complete); returns how many.
int KillTweensOf(const TweenTarget& target, bool complete = false);

}  // namespace engine::tween
