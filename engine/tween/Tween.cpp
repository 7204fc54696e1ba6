/*
 * Implements the handle calls shared by tweens and sequences. A handle holds only an id, so every
 * call looks its state up again and does nothing when that fails. Calls that shape or observe a
 * tween use Resolve and work on nested tweens too; calls that change its timing or playback use
 * ResolveOwnTimeline, which refuses them. Setters only write fields of the state, while killing is
 * handed to the manager.
 */
#include "engine/tween/Tween.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenState.h"

namespace engine::tween {

template <class Self>
TweenState* TweenControls<Self>::Resolve() const {
  TweenManager* manager = TweenManager::TryCurrent();
  if (manager == nullptr) return nullptr;
  TweenState* state = manager->Find(id_);
  // The manager can still find a state that is already dead, so it is filtered out here and
  // callers see it as gone.
  return state != nullptr && !state->IsDead() ? state : nullptr;
}

// The text opens the error message, as in "Pausing a tween inside a sequence is refused". A dead
// or unknown tween gives null without a log entry; only nesting is reported.
template <class Self>
TweenState* TweenControls<Self>::ResolveOwnTimeline(const char* what) const {
  TweenState* state = Resolve();
  if (state != nullptr && state->parent != nullptr) {
    std::string message = what;
    message += " a tween inside a sequence is refused; its sequence plays it, so control the sequence.";
    Log::Error(message);
    return nullptr;
  }
  return state;
}

template <class Self>
Self& TweenControls<Self>::SetEase(Ease ease) {
  return SetEase(ease, DefaultOvershootOrAmplitude(ease), DefaultPeriod(ease));
}

template <class Self>
Self& TweenControls<Self>::SetEase(Ease ease, float overshootOrAmplitude) {
  return SetEase(ease, overshootOrAmplitude, DefaultPeriod(ease));
}

template <class Self>
Self& TweenControls<Self>::SetEase(Ease ease, float overshootOrAmplitude, float period) {
  TweenState* state = Resolve();
  if (state == nullptr) return Me();
  if (state->IsSequence()) {
    Log::Error("A sequence plays its timeline linearly; ease the tweens in it instead.");
    return Me();
  }
  // The numbers are stored unchecked; Evaluate handles odd ones, for example by raising an elastic
  // amplitude of 0.5 to 1.
  state->ease = ease;
  state->overshootOrAmplitude = overshootOrAmplitude;
  state->period = period;
  return Me();
}

template <class Self>
Self& TweenControls<Self>::SetDelay(float seconds) {
  TweenState* state = ResolveOwnTimeline("Delaying");
  if (state == nullptr) return Me();
  // A negative playhead means that counting has not begun. From zero on the delay is already
  // running or over, so a change is refused.
  if (state->Playhead() >= 0.0) {
    Log::Error("The delay of a tween that has begun counting cannot change; set it when creating the tween.");
    return Me();
  }
  // Written as a negation so that NaN is caught as well as negative values.
  if (!(seconds >= 0.0f)) {
    Log::Error("A tween's delay must be zero or more seconds; using no delay.");
    seconds = 0.0f;
  }
  state->delay = seconds;
  return Me();
}

template <class Self>
Self& TweenControls<Self>::SetLoops(int loops, LoopType type) {
  TweenState* state = ResolveOwnTimeline("Setting the loops of");
  if (state == nullptr) return Me();
  // A count of -5 becomes -1, while 0 is stored as given.
  if (loops < -1) {
    Log::Error("Loops below -1 mean nothing; the tween loops forever as with -1.");
    loops = -1;
  }
  state->loops = loops;
  state->loopType = type;
  return Me();
}

// This overload sets both fields, so leaving out the second argument puts a tween on unscaled time
// back on scaled time. The bool overload below leaves the update type alone.
template <class Self>
Self& TweenControls<Self>::SetUpdate(UpdateType type, bool ignoreTimeScale) {
  TweenState* state = ResolveOwnTimeline("Setting the update of");
  if (state == nullptr) return Me();
  state->updateType = type;
  state->ignoreTimeScale = ignoreTimeScale;
  return Me();
}

template <class Self>
Self& TweenControls<Self>::SetUpdate(bool ignoreTimeScale) {
  TweenState* state = ResolveOwnTimeline("Setting the update of");
  if (state != nullptr) state->ignoreTimeScale = ignoreTimeScale;
  return Me();
}

template <class Self>
Self& TweenControls<Self>::SetTarget(const TweenTarget& target) {
  if (TweenState* state = Resolve()) state->target = target;
  return Me();
}

// This and the other callback setters accept nested tweens, since a callback does not alter when
// the tween plays.
template <class Self>
Self& TweenControls<Self>::OnStart(Callback callback) {
  if (TweenState* state = Resolve()) state->onStart.Set(std::move(callback));
  return Me();
}

template <class Self>
Self& TweenControls<Self>::OnUpdate(Callback callback) {
  if (TweenState* state = Resolve()) state->onUpdate.Set(std::move(callback));
  return Me();
}

template <class Self>
Self& TweenControls<Self>::OnStepComplete(Callback callback) {
  if (TweenState* state = Resolve()) state->onStepComplete.Set(std::move(callback));
  return Me();
}

template <class Self>
Self& TweenControls<Self>::OnComplete(Callback callback) {
  if (TweenState* state = Resolve()) state->onComplete.Set(std::move(callback));
  return Me();
}

template <class Self>
Self& TweenControls<Self>::Pause() {
  if (TweenState* state = ResolveOwnTimeline("Pausing")) state->paused = true;
  return Me();
}

template <class Self>
Self& TweenControls<Self>::Play() {
  if (TweenState* state = ResolveOwnTimeline("Playing")) state->paused = false;
  return Me();
}

template <class Self>
void TweenControls<Self>::Kill(bool complete) {
  // Current can be used here because a resolved state proves that a manager exists.
  if (TweenState* state = ResolveOwnTimeline("Killing")) TweenManager::Current().Kill(*state, complete);
}

template <class Self>
bool TweenControls<Self>::IsActive() const {
  return Resolve() != nullptr;
}

template <class Self>
bool TweenControls<Self>::IsPlaying() const {
  TweenState* state = Resolve();
  // The pause flag is read from the root, so a nested tween reports the state of the sequence that
  // plays it. Its own flag is not consulted.
  return state != nullptr && !state->Root().paused;
}

template <class Self>
float TweenControls<Self>::Duration() const {
  TweenState* state = Resolve();
  return state != nullptr ? static_cast<float>(state->duration) : 0.0f;
}

// The header only declares the members, so these lines produce the code that other source files
// link to. They must stay below the definitions, and another handle type would need its own line.
template class TweenControls<Tween>;
template class TweenControls<Sequence>;

int KillTweensOf(const TweenTarget& target, bool complete) {
  TweenManager* manager = TweenManager::TryCurrent();
  // Without a manager there is nothing to kill, so the result is 0 and no error is logged.
  return manager != nullptr ? manager->KillTweensOf(target, complete) : 0;
}

}  // namespace engine::tween
