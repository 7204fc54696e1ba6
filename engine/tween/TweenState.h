#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine::tween {

/// A callback with a count of replacements, so one replaced while it runs is not put back afterwards.
struct CallbackSlot {
  Callback fn;
  uint32_t version = 0;

  void Set(Callback callback) {
    fn = std::move(callback);
    ++version;
  }
};

/// The playhead and settings of one tween or sequence. The manager owns top-level ones; a sequence owns
/// the ones nested in it. Times are in seconds; the playhead counts from the start of the delay.
class TweenState {
 public:
  virtual ~TweenState() = default;
  TweenState() = default;
  TweenState(const TweenState&) = delete;
  TweenState& operator=(const TweenState&) = delete;

  /// Whether this is a sequence (which plays its timeline linearly).
  virtual bool IsSequence() const { return false; }
  /// Calls visit for every tween nested directly in this one.
  virtual void ForEachChild(const std::function<void(TweenState&)>& visit) { (void)visit; }

  /// Loops that will play: -1 for endless (only with a positive duration), else at least 1.
  int64_t LoopCount() const;
  /// Delay plus every loop; +infinity when endless.
  double Span() const;
  /// The playhead; -1 before it first moved.
  double Playhead() const { return time_; }
  /// Whether the playhead has reached the end of the last loop.
  bool IsComplete() const { return LoopCount() > 0 && time_ >= Span(); }
  /// Whether it, or a sequence it is nested in, was killed or lost its target.
  bool IsDead() const;
  /// The outermost sequence it is nested in, or itself.
  TweenState& Root();

  /// Moves the playhead to `to`, showing the values there. Moving forward runs the callbacks passed on the
  /// way; moving back (only sequences move their tweens back) shows the values and runs OnUpdate only.
  void MoveTo(double to);
  /// Shows the start values and puts the playhead before the start again (OnStart stays done).
  void Rewind();
  /// Shows the values at the end of the last loop without callbacks, reading the start values first if
  /// it never started.
  void JumpToEnd();
  /// Runs OnComplete unless it was replaced by nothing.
  void FireComplete() { Fire(onComplete); }

  /// The shape of each loop's progress; OutQuad unless set, as tween libraries commonly default to.
  Ease ease = Ease::OutQuad;
  /// Overshoot (Back), amplitude (Elastic) or blink count (Flash).
  float overshootOrAmplitude = 1.0f;
  /// Period of Elastic and Flash; 0 for the ease's default.
  float period = 0.0f;
  /// Seconds before the first loop.
  double delay = 0.0;
  /// Seconds of one loop.
  double duration = 0.0;
  /// As set: 0 and 1 once, -1 forever.
  int loops = 1;
  /// How loops after the first play.
  LoopType loopType = LoopType::Restart;
  /// The frame step that advances it (top level only).
  UpdateType updateType = UpdateType::Normal;
  /// Whether it advances by unscaled time (top level only).
  bool ignoreTimeScale = false;
  /// Whether it is held (top level only).
  bool paused = false;
  /// Set when it completed or was killed; the manager frees it after the current tween step.
  bool killed = false;
  /// What it animates.
  TweenTarget target;
  /// The callbacks, each replaceable while it runs.
  CallbackSlot onStart;
  CallbackSlot onUpdate;
  CallbackSlot onStepComplete;
  CallbackSlot onComplete;
  /// The name its handles use.
  TweenId id;
  /// The sequence it is nested in; null at the top level.
  TweenState* parent = nullptr;

 protected:
  /// A step-local time meaning "entered at the step's beginning" (or its end when playing back).
  static constexpr double kFresh = -1.0;

  /// Reads the start values; runs when the first loop begins.
  virtual void Startup() = 0;
  /// Shows loop `step` at step-local time `to`, coming from `from` in the same step (or kFresh), moving
  /// forward or back along the tween's own time.
  virtual void Render(int64_t step, double from, double to, bool forward) = 0;
  /// Shows the start values.
  virtual void RenderStart() = 0;
  /// Shows the end values, or the start values when the last loop played backwards.
  virtual void RenderEnd(bool backwards) = 0;
  /// Whether loop `step` plays from the end back to the start.
  bool IsBackwardStep(int64_t step) const { return loopType == LoopType::Yoyo && step % 2 == 1; }
  bool Started() const { return started_; }

 private:
  struct Position {
    int64_t step = 0;
    double time = 0.0;
    bool ended = false;
  };

  Position PositionAt(double local) const;
  /// Runs the callback; returns whether there was one.
  bool Fire(CallbackSlot& slot);

  double time_ = -1.0;
  Position position_;  // the loop and step-local time of the playhead once past the delay
  bool started_ = false;
};

/// Plays one value from what the getter reads at the start to an end value through a setter.
template <class T>
class ValueTween final : public TweenState {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;
  /// The value at a progress strictly between 0 and 1 (which may leave 0..1 for Back and Elastic).
  using Mixer = std::function<T(const T& start, const T& end, float progress)>;
  /// Adjusts the start and end once the start was read (a rotation taking the short way round).
  using Preparer = std::function<void(T& start, T& end)>;

  ValueTween(Getter getter, Setter setter, T end, Mixer mixer, Preparer preparer = nullptr)
      : getter_(std::move(getter)),
        setter_(std::move(setter)),
        mixer_(std::move(mixer)),
        preparer_(std::move(preparer)),
        end_(std::move(end)) {}

 protected:
  void Startup() override {
    start_ = getter_();
    if (preparer_) preparer_(start_, end_);
  }

  void Render(int64_t step, double from, double to, bool forward) override {
    (void)from;
    (void)forward;
    float t = duration > 0.0 ? static_cast<float>(to / duration) : 1.0f;
    if (IsBackwardStep(step)) t = 1.0f - t;
    Show(Evaluate(ease, t, overshootOrAmplitude, period));
  }

  void RenderStart() override { setter_(start_); }
  void RenderEnd(bool backwards) override { setter_(backwards ? start_ : end_); }

 private:
  // The exact start and end are written at progress 0 and 1, so no rounding shows at either end.
  void Show(float progress) {
    if (progress == 0.0f) {
      setter_(start_);
    } else if (progress == 1.0f) {
      setter_(end_);
    } else {
      setter_(mixer_(start_, end_, progress));
    }
  }

  Getter getter_;
  Setter setter_;
  Mixer mixer_;
  Preparer preparer_;
  T start_{};
  T end_;
};

/// A timeline of tweens, nested sequences and callbacks at start times.
class SequenceState final : public TweenState {
 public:
  /// A tween or a callback at a time of the timeline.
  struct Item {
    double start = 0.0;
    std::unique_ptr<TweenState> tween;
    Callback callback;
  };

  SequenceState() { ease = Ease::Linear; }

  bool IsSequence() const override { return true; }
  void ForEachChild(const std::function<void(TweenState&)>& visit) override;

  /// Places a tween at `start`; the timeline grows to hold it.
  void Insert(double start, std::unique_ptr<TweenState> tween);
  /// Places a callback at `start`.
  void InsertCallback(double start, Callback callback);
  /// Moves everything later by `seconds`, growing the timeline.
  void Prepend(double seconds);
  /// Start of the tween added last (where Join places the next one); 0 when none.
  double LastStart() const { return lastStart_; }

 protected:
  void Startup() override {}
  void Render(int64_t step, double from, double to, bool forward) override;
  void RenderStart() override { RewindChildren(); }
  void RenderEnd(bool backwards) override;

 private:
  void RewindChildren();

  std::vector<Item> items_;  // by start time; equal times keep the order they were added in
  double lastStart_ = 0.0;
};

}  // namespace engine::tween
