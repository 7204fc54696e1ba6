/*
 * Moves the playheads of tweens and sequences and turns each move into values shown and callbacks
 * run. MoveTo maps the playhead to a loop and a time within it, then renders the loops passed
 * going forward. A sequence's Render maps its own time to its children and calls their MoveTo or
 * Rewind, so nested timelines recurse. Setters and callbacks may kill tweens, so IsDead is checked
 * before going on, and a tween must not be freed while one of these calls is running.
 */
#include "engine/tween/TweenState.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::tween {

int64_t TweenState::LoopCount() const {
  // Endless loops of nothing would never end a step; they play once instead.
  if (loops < 0) return duration > 0.0 ? -1 : 1;
  return std::max(loops, 1);
}

double TweenState::Span() const {
  const int64_t count = LoopCount();
  if (count < 0) return std::numeric_limits<double>::infinity();
  return delay + duration * static_cast<double>(count);
}

bool TweenState::IsDead() const {
  for (const TweenState* state = this; state != nullptr; state = state->parent)
    if (state->killed || !state->target.IsLive()) return true;
  return false;
}

TweenState& TweenState::Root() {
  TweenState* state = this;
  while (state->parent != nullptr) state = state->parent;
  return *state;
}

TweenState::Position TweenState::PositionAt(double local) const {
  const int64_t count = LoopCount();
  // With a duration of 2 and 3 loops, local 5 gives loop 2 at time 1, while local 6 gives loop 2
  // at time 2 with ended set, not a fourth loop. A zero duration returns here, before the
  // division.
  if (count > 0 && local >= duration * static_cast<double>(count)) return Position{count - 1, duration, true};
  const auto step = static_cast<int64_t>(std::floor(local / duration));
  const double time = std::clamp(local - static_cast<double>(step) * duration, 0.0, duration);
  return Position{step, time, false};
}

bool TweenState::Fire(CallbackSlot& slot) {
  if (!slot.fn) return false;
  // The callback is moved out while it runs, so replacing it from inside cannot destroy the running one.
  Callback running = std::move(slot.fn);
  // A moved-from function may still hold something, so it is cleared; if the callback leads back
  // here, there is nothing to run.
  slot.fn = nullptr;
  const uint32_t version = slot.version;
  running();
  if (slot.version == version) slot.fn = std::move(running);
  return true;
}

// After anything that ran game code (a setter, a callback, a nested tween) the tween checks it may go on:
// that code may have killed it or destroyed its target.
void TweenState::MoveTo(double to) {
  if (LoopCount() > 0) to = std::min(to, Span());
  const double from = time_;
  // A finished child of a sequence keeps getting the same clamped time; stopping here keeps its
  // callbacks from running again.
  if (to == from) return;
  time_ = to;
  if (to < delay) {
    if (started_ && to < from) RenderStart();
    return;
  }
  if (!started_) {
    started_ = true;
    Startup();
    if (Fire(onStart) && IsDead()) return;
  }
  const bool fresh = from < delay;
  const Position a = fresh ? Position{0, kFresh, false} : position_;
  const Position b = PositionAt(to - delay);
  position_ = b;
  if (to < from) {
    Render(b.step, b.step == a.step ? a.time : kFresh, b.time, false);
    if (IsDead()) return;
    Fire(onUpdate);
    return;
  }
  // One move can pass several loops. With no delay and a duration of 1, going from 0.5 to 2.25
  // shows the ends of loops 0 and 1, firing OnStepComplete for each, then shows loop 2 at 0.25 and
  // fires OnUpdate once.
  for (int64_t step = a.step; step < b.step; ++step) {
    Render(step, step == a.step ? a.time : kFresh, duration, true);
    if (IsDead() || (Fire(onStepComplete) && IsDead())) return;
  }
  Render(b.step, b.step == a.step ? a.time : kFresh, b.time, true);
  if (IsDead() || (Fire(onUpdate) && IsDead()) || !b.ended) return;
  if (Fire(onStepComplete) && IsDead()) return;
  Fire(onComplete);
}

void TweenState::Rewind() {
  if (started_) RenderStart();
  // The next forward move enters loop 0 afresh, while started_ keeps the start values from being
  // read again.
  time_ = -1.0;
}

void TweenState::JumpToEnd() {
  if (!started_) {
    started_ = true;
    Startup();
  }
  const int64_t count = LoopCount();
  // An even number of Yoyo loops ends where it began: 2 loops go out and back.
  const bool backwards = loopType == LoopType::Yoyo && count > 0 && count % 2 == 0;
  if (count > 0) {
    time_ = Span();
    position_ = PositionAt(time_ - delay);
  }
  RenderEnd(backwards);
}

void SequenceState::ForEachChild(const std::function<void(TweenState&)>& visit) {
  for (Item& item : items_)
    if (item.tween) visit(*item.tween);
}

void SequenceState::Insert(double start, std::unique_ptr<TweenState> tween) {
  duration = std::max(duration, start + tween->Span());
  tween->parent = this;
  lastStart_ = start;
  // The search lands after equal starts: inserting 1 among 0, 1, 1, 2 puts it at index 3.
  auto at = std::upper_bound(items_.begin(), items_.end(), start,
                             [](double time, const Item& item) { return time < item.start; });
  items_.insert(at, Item{start, std::move(tween), nullptr});
}

void SequenceState::InsertCallback(double start, Callback callback) {
  duration = std::max(duration, start);
  auto at = std::upper_bound(items_.begin(), items_.end(), start,
                             [](double time, const Item& item) { return time < item.start; });
  items_.insert(at, Item{start, nullptr, std::move(callback)});
}

void SequenceState::Prepend(double seconds) {
  for (Item& item : items_) item.start += seconds;
  lastStart_ += seconds;
  duration += seconds;
}

void SequenceState::RewindChildren() {
  // Going from latest to earliest lets the earliest tween on a shared property write last.
  for (auto item = items_.rbegin(); item != items_.rend(); ++item)
    if (item->tween && item->tween->Playhead() >= 0.0) item->tween->Rewind();
}

// Going forward, tweens and callbacks are visited in timeline order; going back, tweens are visited in
// reverse so the earliest one's start value is what shows. Callbacks run only when passed going forward.
void SequenceState::Render(int64_t step, double from, double to, bool forward) {
  const bool mirrored = IsBackwardStep(step);
  // This is the time on the timeline. In a mirrored loop of duration 4, a step time of 1 is head
  // 3, so playing that loop forward moves head down.
  const double head = mirrored ? duration - to : to;
  if (forward != mirrored) {
    const double previous = from == kFresh ? kFresh : (mirrored ? duration - from : from);
    if (previous == kFresh) RewindChildren();
    for (size_t i = 0; i < items_.size(); ++i) {
      Item& item = items_[i];
      if (item.tween == nullptr) {
        // The range excludes previous and includes head, so a callback exactly at one frame's time
        // does not run again in the next.
        const bool passed = (previous == kFresh ? item.start >= 0.0 : item.start > previous) && item.start <= head;
        if (passed && item.callback) item.callback();
      } else if (head >= item.start && item.tween->target.IsLive()) {
        item.tween->MoveTo(head - item.start);
      }
      if (IsDead()) return;
    }
    return;
  }
  for (size_t i = items_.size(); i-- > 0;) {
    Item& item = items_[i];
    if (item.tween == nullptr || !item.tween->target.IsLive()) continue;
    if (head < item.start) {
      if (item.tween->Playhead() >= 0.0) item.tween->Rewind();
    } else {
      item.tween->MoveTo(head - item.start);
    }
    if (IsDead()) return;
  }
}

void SequenceState::RenderEnd(bool backwards) {
  for (Item& item : items_)
    if (item.tween && item.tween->target.IsLive()) item.tween->JumpToEnd();
  // Jumping to the end first made the children read their start values, which rewinding can now
  // show.
  if (backwards) RewindChildren();
}

}  // namespace engine::tween
