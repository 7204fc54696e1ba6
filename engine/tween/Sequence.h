#pragma once

#include "engine/tween/Tween.h"

namespace engine::tween {

class SequenceState;

/// A handle to a timeline of tweens, nested sequences and callbacks that plays as one tween: see
/// TweenControls. Build it before it first plays (in the frame it was created); only tweens that have not
/// played yet can join, and they are then played by the sequence alone. Times are in seconds.
class Sequence final : public TweenControls<Sequence> {
 public:
  /// A handle naming no sequence.
  Sequence() = default;
  /// The handle of a sequence the manager made.
  explicit Sequence(TweenId id) : TweenControls(id) {}

  /// Places the tween at the end of the timeline.
  Sequence& Append(const Tween& tween);
  /// Places the sequence at the end of the timeline.
  Sequence& Append(const Sequence& sequence);
  /// Places the tween at the start of the tween added last (0 when none), to play alongside it.
  Sequence& Join(const Tween& tween);
  /// Places the sequence at the start of the tween added last (0 when none).
  Sequence& Join(const Sequence& sequence);
  /// Places the tween at this time of the timeline.
  Sequence& Insert(float seconds, const Tween& tween);
  /// Places the sequence at this time of the timeline.
  Sequence& Insert(float seconds, const Sequence& sequence);
  /// Adds empty time at the end.
  Sequence& AppendInterval(float seconds);
  /// Adds empty time at the start, moving everything later.
  Sequence& PrependInterval(float seconds);
  /// Runs the callback when the timeline reaches its end as it is now (each loop, played forward).
  Sequence& AppendCallback(Callback callback);

 private:
  enum class Placement { End, WithLast, At };

  /// The sequence while it may still be built; null (with an error) once it has started or is nested.
  SequenceState* Editable() const;
  Sequence& Place(Placement placement, float seconds, TweenId tween);
};

/// Creates an empty sequence that plays from the next tween step; a null handle (logged) without a manager.
Sequence NewSequence();

}  // namespace engine::tween
