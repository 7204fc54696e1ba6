/*
 * Builds timelines by placing tweens, nested sequences, gaps and callbacks. The public placing
 * calls reduce to Place with a placement rule and an id; Place finds both states through the
 * manager, works out a start time and lets the manager nest the child. Editing passes through
 * Editable first, and a refused edit still returns the handle, so a chain goes on with the
 * timeline unchanged.
 */
#include "engine/tween/Sequence.h"

#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenState.h"

namespace engine::tween {
namespace {

// Seconds given by callers; a negative or NaN time is logged and read as 0.
double CheckedSeconds(float seconds, const char* what) {
  // NaN fails this comparison too, so it takes the error path.
  if (seconds >= 0.0f) return seconds;
  std::string message = what;
  message += " must be zero or more seconds; using 0.";
  Log::Error(message);
  return 0.0;
}

}  // namespace

Sequence& Sequence::Append(const Tween& tween) { return Place(Placement::End, 0.0f, tween.Id()); }
Sequence& Sequence::Append(const Sequence& sequence) { return Place(Placement::End, 0.0f, sequence.Id()); }
Sequence& Sequence::Join(const Tween& tween) { return Place(Placement::WithLast, 0.0f, tween.Id()); }
Sequence& Sequence::Join(const Sequence& sequence) { return Place(Placement::WithLast, 0.0f, sequence.Id()); }
Sequence& Sequence::Insert(float seconds, const Tween& tween) { return Place(Placement::At, seconds, tween.Id()); }
Sequence& Sequence::Insert(float seconds, const Sequence& sequence) {
  return Place(Placement::At, seconds, sequence.Id());
}

SequenceState* Sequence::Editable() const {
  TweenState* state = ResolveOwnTimeline("Adding to");
  if (state == nullptr) return nullptr;
  // The playhead is negative until the sequence starts, so zero already counts as started.
  if (state->Playhead() >= 0.0) {
    Log::Error("A sequence that has started playing cannot take more; build it in the frame it was created.");
    return nullptr;
  }
  // The cast holds only because a Sequence handle is meant to carry the id of a SequenceState, as
  // NewSequence provides.
  return static_cast<SequenceState*>(state);
}

Sequence& Sequence::Place(Placement placement, float seconds, TweenId tween) {
  SequenceState* sequence = Editable();
  if (sequence == nullptr) return *this;
  TweenState* child = TweenManager::Current().Find(tween);
  if (child == nullptr || child->IsDead()) {
    Log::Error("Only a live tween can join a sequence; this one has completed or was killed.");
    return *this;
  }
  double start = 0.0;
  switch (placement) {
    case Placement::End:
      // With a duration of 2 seconds the child starts at 2. The time passed in matters only for
      // the At placement.
      start = sequence->duration;
      break;
    case Placement::WithLast:
      start = sequence->LastStart();
      break;
    case Placement::At:
      start = CheckedSeconds(seconds, "An insertion time");
      break;
  }
  TweenManager::Current().Nest(*sequence, *child, start);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  // A refused time adds 0, so the duration does not shrink.
  if (SequenceState* sequence = Editable()) sequence->duration += CheckedSeconds(seconds, "An interval");
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (SequenceState* sequence = Editable()) sequence->Prepend(CheckedSeconds(seconds, "An interval"));
  return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) {
  // The position is read now: with a duration of 2 the callback sits at 2, even if more is
  // appended afterwards.
  if (SequenceState* sequence = Editable()) sequence->InsertCallback(sequence->duration, std::move(callback));
  return *this;
}

Sequence NewSequence() {
  TweenManager* manager = TweenManager::TryCurrent();
  if (manager == nullptr) {
    Log::Error("No tween manager is running; the sequence was not created.");
    return Sequence();
  }
  return Sequence(manager->Add(std::make_unique<SequenceState>()));
}

}  // namespace engine::tween
