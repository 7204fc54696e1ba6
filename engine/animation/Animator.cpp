/*
 * Plays an animator controller as a state machine. SetController compiles the authored data into
 * index-based states and transitions, and each frame's Update advances time, finishes a blend,
 * then applies a requested Play, enters the default state or looks for a transition. State
 * callbacks and clip events are only queued during those steps and run at the end, when the
 * playback state is settled. Two counters guard shared state: version_ marks a change of
 * controller, and parametersVersion_ tells whether cached condition results still hold.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// One frame replays at most this many passes of a looping clip's events.
constexpr int kMaxPassesPerFrame = 64;
// Clips shorter than this are read as this long.
constexpr float kMinimumLength = 0.001f;

bool IsBoolLike(AnimatorParameterType type) {
  return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
}
bool IsBool(AnimatorParameterType type) { return type == AnimatorParameterType::Bool; }
bool IsTrigger(AnimatorParameterType type) { return type == AnimatorParameterType::Trigger; }
bool IsInt(AnimatorParameterType type) { return type == AnimatorParameterType::Int; }
bool IsFloat(AnimatorParameterType type) { return type == AnimatorParameterType::Float; }

// Whether a condition mode can test a parameter of this type.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
  // A trigger can only be tested with If, and the equality tests are limited to integers, so
  // floats get Greater and Less.
  switch (mode) {
    case AnimatorConditionMode::If: return IsBoolLike(type);
    case AnimatorConditionMode::IfNot: return IsBool(type);
    case AnimatorConditionMode::Greater:
    case AnimatorConditionMode::Less: return IsInt(type) || IsFloat(type);
    case AnimatorConditionMode::Equals:
    case AnimatorConditionMode::NotEqual: return IsInt(type);
  }
  return false;
}

std::string ControllerName(const AnimatorController& controller) {
  return "Animator controller '" + controller.name + "'";
}

}  // namespace

bool AnimatorStateInfo::IsName(std::string_view stateName) const {
  // An info without a name describes no state and matches nothing, whatever its hash holds.
  return !name.empty() && Animator::StringToHash(stateName) == nameHash;
}

Animator::Animator() = default;

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { SetController(std::move(controller)); }

Animator::~Animator() = default;

int Animator::StringToHash(std::string_view name) {
  // FNV-1a: stable across runs and platforms.
  uint32_t hash = 2166136261u;
  // Each byte is mixed in by XOR and then a multiplication that wraps around in 32 bits. The cast
  // makes bytes above 127 hash alike whether char is signed or not.
  for (char c : name) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return static_cast<int>(hash);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  // The old states are set aside instead of destroyed, because this call may come from one of
  // their own behaviours. The next Update frees them.
  for (State& state : states_) retiredStates_.push_back(std::move(state));
  controller_ = std::move(controller);
  // The new version makes a callback or event run already under way stop, since its state indexes
  // belong to the old controller.
  ++version_;
  Compile();
  ResetPlayback();
}

// Turns the controller's names into hashes and indexes. The order matters: conditions refer to
// parameters and transitions to states, so both lists must be complete before the first transition
// is compiled. Faulty entries are logged and left out, and the rest still plays.
void Animator::Compile() {
  parameters_.clear();
  states_.clear();
  anyState_.clear();
  defaultState_ = -1;
  untakenState_ = -1;
  reported_.clear();
  if (controller_ == nullptr) return;
  const AnimatorController& controller = *controller_;
  const std::string owner = ControllerName(controller);

  for (const AnimatorParameter& parameter : controller.parameters) {
    const int hash = StringToHash(parameter.name);
    // Parameters are told apart by hash alone, so two different names with the same hash would
    // also count as a duplicate.
    const bool duplicate =
        std::any_of(parameters_.begin(), parameters_.end(), [hash](const Parameter& p) { return p.hash == hash; });
    if (parameter.name.empty() || duplicate) {
      Log::Error(owner + ": parameter '" + parameter.name + "' is unnamed or named twice; it is left out.");
      continue;
    }
    parameters_.push_back({&parameter, hash, parameter.type});
  }

  for (const AnimatorState& data : controller.states) {
    const int hash = StringToHash(data.name);
    if (data.name.empty() || FindState(hash) >= 0) {
      Log::Error(owner + ": state '" + data.name + "' is unnamed or named twice; it is left out.");
      continue;
    }
    State state;
    // Points into the controller's own data, which stays alive because controller_ shares its
    // ownership.
    state.data = &data;
    state.hash = hash;
    state.length = data.length;
    // Written as a negated comparison so that a NaN length is caught as well; lengths are divided
    // by later and must not be zero.
    if (!(data.length >= kMinimumLength)) {
      Log::Error(owner + ": state '" + data.name + "' has a length of " + std::to_string(data.length) +
                 " s; it plays as 1 s long.");
      state.length = 1.0f;
    }
    // The indexes are sorted, not the events, because the controller is const. The stable sort
    // keeps authored order for events at the same time.
    for (size_t i = 0; i < data.events.size(); ++i) state.eventOrder.push_back(i);
    std::stable_sort(state.eventOrder.begin(), state.eventOrder.end(),
                     [&data](size_t a, size_t b) { return data.events[a].time < data.events[b].time; });
    for (const StateMachineBehaviourFactory& make : data.behaviours)
      if (make)
        if (std::unique_ptr<StateMachineBehaviour> behaviour = make()) state.behaviours.push_back(std::move(behaviour));
    states_.push_back(std::move(state));
  }

  // Compiles a transition into the given list, or drops it whole when its destination or a
  // condition cannot be resolved. Dropping just the bad condition would let the transition fire
  // too easily.
  const auto compileTransition = [&](const AnimatorTransition& transition, std::string_view from,
                                     std::vector<Transition>& out) {
    std::string where = owner;
    where += ": transition from ";
    where += from;
    where += " to '";
    where += transition.destination;
    where += "'";
    Transition compiled;
    compiled.destination = FindState(StringToHash(transition.destination));
    if (compiled.destination < 0) {
      Log::Error(where + " leads to no state; it is left out.");
      return;
    }
    for (const AnimatorCondition& condition : transition.conditions) {
      const int hash = StringToHash(condition.parameter);
      const auto found =
          std::find_if(parameters_.begin(), parameters_.end(), [hash](const Parameter& p) { return p.hash == hash; });
      if (found == parameters_.end() || !ModeFits(condition.mode, found->type)) {
        Log::Error(where + " tests parameter '" + condition.parameter +
                   "', which is missing or of a kind that test cannot read; the transition is left out.");
        return;
      }
      // Stores the parameter's index, so testing a condition needs no lookup by name.
      compiled.conditions.push_back({static_cast<size_t>(found - parameters_.begin()), condition.mode,
                                     condition.threshold});
    }
    compiled.hasExitTime = transition.hasExitTime;
    compiled.exitTime = transition.exitTime;
    compiled.duration = std::max(0.0f, transition.duration);
    compiled.canTransitionToSelf = transition.canTransitionToSelf;
    out.push_back(std::move(compiled));
  };
  for (State& state : states_)
    for (const AnimatorTransition& transition : state.data->transitions)
      compileTransition(transition, "'" + state.data->name + "'", state.transitions);
  for (const AnimatorTransition& transition : controller.anyStateTransitions)
    compileTransition(transition, "any state", anyState_);
  const auto timed = [](const std::vector<Transition>& transitions) {
    return std::any_of(transitions.begin(), transitions.end(),
                       [](const Transition& transition) { return transition.hasExitTime; });
  };
  const bool anyStateTimed = timed(anyState_);
  // An exit time can be reached without any parameter changing, so states with such a transition
  // must be tested every frame. One timed any-state transition marks all states, as it applies to
  // each of them.
  for (State& state : states_) state.timedTransitions = anyStateTimed || timed(state.transitions);

  if (states_.empty()) {
    Log::Error(owner + " has no states; the animator plays nothing.");
    return;
  }
  // Without a named default the first state that compiled is used.
  defaultState_ = controller.defaultState.empty() ? 0 : FindState(StringToHash(controller.defaultState));
  if (defaultState_ < 0) {
    Log::Error(owner + ": the default state '" + controller.defaultState + "' does not exist; '" +
               states_[0].data->name + "' is entered first.");
    defaultState_ = 0;
  }
}

// Returns playback to the point before the first state is entered and puts the parameters back to
// their defaults. Queued callbacks and events are dropped, so a state that was playing gets no
// exit call from here.
void Animator::ResetPlayback() {
  current_ = Playing{};
  next_ = Playing{};
  transitionElapsed_ = 0.0f;
  transitionDuration_ = 0.0f;
  pendingPlay_ = -1;
  callbacks_.clear();
  events_.clear();
  for (Parameter& parameter : parameters_) {
    parameter.floatValue = parameter.data->defaultFloat;
    parameter.intValue = parameter.data->defaultInt;
    parameter.boolValue = parameter.data->defaultBool;
  }
  // Makes cached condition results and the remembered untaken state out of date, since the
  // parameter values were just replaced.
  ++parametersVersion_;
}

int Animator::FindState(int hash) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].hash == hash) return static_cast<int>(i);
  return -1;
}

void Animator::OnEnable() {
  Component::OnEnable();
  hook_ = Engine::Current().AddHook(FramePhase::Animation, [this] { Update(); });
}

void Animator::OnDisable() {
  Component::OnDisable();
  Engine::Current().RemoveHook(hook_);
  hook_ = 0;
  // The object went inactive (not just this component): it starts over when it comes back.
  if (!GetGameObject().ActiveInHierarchy()) ResetPlayback();
}

void Animator::Update() {
  // The retired states are freed here, at the start of a frame's work, before this update runs any
  // state callback.
  retiredStates_.clear();
  // The frame's hook list was copied before another animator's callback could switch this one off.
  if (states_.empty() || !IsActiveAndEnabled()) return;
  // A negative speed is treated as zero, so clips never run backwards.
  const float seconds = Time::DeltaTime() * std::max(0.0f, speed_);

  if (current_.state >= 0) {
    Advance(current_, seconds);
    if (next_.state >= 0) {
      // The incoming state runs during the blend too, so it takes over later at the time it has
      // reached, not at its start.
      Advance(next_, seconds);
      transitionElapsed_ += seconds;
    }
    if (applyRootMotion_) MoveByRootMotion(seconds);
    // Tested after root motion, so the last frame of a blend still moves with both states. The
    // Enter of the incoming state was queued when the blend began, so only the Exit is due here.
    if (next_.state >= 0 && transitionElapsed_ >= transitionDuration_) {
      callbacks_.push_back({CallbackKind::Exit, current_.state, current_.time});
      current_ = next_;
      next_ = Playing{};
    }
  }

  // A requested Play wins over transitions and cuts a blend short. Both states of the blend were
  // entered, so both get their Exit before the new Enter.
  if (pendingPlay_ >= 0) {
    if (next_.state >= 0) callbacks_.push_back({CallbackKind::Exit, next_.state, next_.time});
    if (current_.state >= 0) callbacks_.push_back({CallbackKind::Exit, current_.state, current_.time});
    next_ = Playing{};
    current_ = Playing{pendingPlay_, pendingPlayTime_, pendingPlayTime_, true};
    callbacks_.push_back({CallbackKind::Enter, pendingPlay_, pendingPlayTime_});
    pendingPlay_ = -1;
  } else if (current_.state < 0) {
    // The first update only enters the default state; its time starts to move with the next one.
    current_ = Playing{defaultState_, 0.0f, 0.0f, true};
    callbacks_.push_back({CallbackKind::Enter, defaultState_, 0.0f});
  } else if (next_.state < 0) {
    // Reached only when no blend is under way, so a blend cannot be interrupted by another
    // transition.
    TakeTransition();
  }

  // Callbacks run before clip events, so a behaviour that disables the animator or changes its
  // controller also stops the events of this frame.
  RunCallbacks();
  RunEvents();
}

void Animator::Advance(Playing& playing, float seconds) {
  playing.previousTime = playing.time;
  // Nothing happens without forward time, and fresh stays set, so an event at time 0 waits for the
  // first real advance.
  if (!(seconds > 0.0f)) return;
  const State& state = states_[playing.state];
  const float from = playing.time;
  const float to = from + seconds / state.length;
  playing.time = to;
  if (!state.eventOrder.empty()) {
    const bool loop = state.data->loop;
    // A clip that does not loop has only pass 0, so its events do not repeat although its time
    // keeps growing past 1.
    const int firstPass = loop ? static_cast<int>(std::floor(from)) : 0;
    const int lastPass = loop ? std::min(static_cast<int>(std::floor(to)), firstPass + kMaxPassesPerFrame) : 0;
    for (int pass = firstPass; pass <= lastPass; ++pass) {
      for (size_t index : state.eventOrder) {
        // Places the event on the running time line. Going from 0.9 to 1.2 in a looping clip fires
        // an event at 0.95 in pass 0, then one at 0.1 as point 1.1 in pass 1.
        const float point = static_cast<float>(pass) + state.data->events[index].time;
        // The start of the interval is excluded because the previous advance already covered it,
        // so no event fires twice at a frame boundary. A fresh state has no previous advance and
        // includes its start point.
        const bool started = playing.fresh ? point >= from : point > from;
        if (started && point <= to) events_.push_back({playing.state, index});
      }
    }
  }
  playing.fresh = false;
}

void Animator::MoveByRootMotion(float seconds) {
  Vector3 velocity = states_[current_.state].data->rootMotionVelocity;
  if (next_.state >= 0) {
    // The share of the incoming state: 0.1 s into a 0.4 s blend gives 0.25. It is capped at 1
    // because a frame can run past the end of the blend.
    const float weight = transitionDuration_ > 0.0f ? std::min(1.0f, transitionElapsed_ / transitionDuration_) : 1.0f;
    velocity = glm::mix(velocity, states_[next_.state].data->rootMotionVelocity, weight);
  }
  Transform& transform = GetTransform();
  // The velocity is given in the object's own axes, so the rotation turns it before the move.
  transform.Translate(transform.Rotation() * velocity * seconds);
}

bool Animator::ConditionHolds(const Condition& condition) const {
  const Parameter& parameter = parameters_[condition.parameter];
  // Integers are compared as floats because thresholds are floats. The If and IfNot modes do not
  // use this number.
  const float number = IsInt(parameter.type) ? static_cast<float>(parameter.intValue) : parameter.floatValue;
  switch (condition.mode) {
    case AnimatorConditionMode::If: return parameter.boolValue;
    case AnimatorConditionMode::IfNot: return !parameter.boolValue;
    case AnimatorConditionMode::Greater: return number > condition.threshold;
    case AnimatorConditionMode::Less: return number < condition.threshold;
    case AnimatorConditionMode::Equals: return number == condition.threshold;
    case AnimatorConditionMode::NotEqual: return number != condition.threshold;
  }
  return false;
}

// Tests the exit time first and the conditions after it; both must hold in the same frame.
bool Animator::CanTake(const Transition& transition) const {
  if (transition.hasExitTime) {
    const float exit = transition.exitTime;
    bool reached;
    // With an exit time of 0.75, a frame from 0.7 to 0.8 goes from floor -1 to 0 and counts as
    // reached; 1.7 to 1.8 does so again in the next pass. A frame from 0.8 to 0.9 does not.
    if (states_[current_.state].data->loop && exit < 1.0f) {
      // Reached once in each pass: at the frame whose advance crosses exit time into the pass.
      reached = std::floor(current_.time - exit) > std::floor(current_.previousTime - exit);
    } else {
      // Here the exit time stays reached once passed. Time is not capped at 1, so an exit time of
      // 1.5 is met half a clip length after the first pass ends.
      reached = current_.time >= exit;
    }
    if (!reached) return false;
  }
  return ConditionsHold(transition);
}

bool Animator::ConditionsHold(const Transition& transition) const {
  // Conditions read only parameters, which change far less often than transitions are tested.
  if (transition.conditionsVersion != parametersVersion_) {
    // A transition without conditions holds at once, as all_of is true for an empty list.
    transition.conditionsHeld = std::all_of(transition.conditions.begin(), transition.conditions.end(),
                                            [this](const Condition& condition) { return ConditionHolds(condition); });
    transition.conditionsVersion = parametersVersion_;
  }
  return transition.conditionsHeld;
}

void Animator::TakeTransition() {
  // Skips the search when this state was already searched with the same parameter values and none
  // of its candidates depends on time.
  if (untakenState_ == current_.state && untakenVersion_ == parametersVersion_ &&
      !states_[current_.state].timedTransitions)
    return;
  const Transition* taken = nullptr;
  // Any-state transitions come before the state's own, and within each list the first that can be
  // taken wins, so authored order is priority.
  for (const Transition& transition : anyState_) {
    // Without this check, an any-state transition whose condition stays true would restart its own
    // destination over and over.
    if (!transition.canTransitionToSelf && transition.destination == current_.state) continue;
    if (CanTake(transition)) {
      taken = &transition;
      break;
    }
  }
  if (taken == nullptr)
    for (const Transition& transition : states_[current_.state].transitions)
      if (CanTake(transition)) {
        taken = &transition;
        break;
      }
  if (taken == nullptr) {
    untakenState_ = current_.state;
    untakenVersion_ = parametersVersion_;
    return;
  }
  // Only the transition taken uses up its triggers; a trigger tested by a transition that was
  // passed over stays set for later frames.
  for (const Condition& condition : taken->conditions)
    if (IsTrigger(parameters_[condition.parameter].type)) Write(parameters_[condition.parameter].boolValue, false);
  Switch(taken->destination, taken->duration);
}

// Starts a blend, or changes state at once when the duration is zero. Enter is queued ahead of the
// old state's Exit in both cases; in a blend that Exit follows when Update completes it.
void Animator::Switch(int destination, float duration) {
  callbacks_.push_back({CallbackKind::Enter, destination, 0.0f});
  if (duration > 0.0f) {
    next_ = Playing{destination, 0.0f, 0.0f, true};
    transitionElapsed_ = 0.0f;
    transitionDuration_ = duration;
    return;
  }
  callbacks_.push_back({CallbackKind::Exit, current_.state, current_.time});
  current_ = Playing{destination, 0.0f, 0.0f, true};
}

// Tells whether a run of callbacks or events may go on. A handler can replace the controller,
// disable the animator or request its destruction, and each of these ends the run.
bool Animator::StillRunning(uint64_t version) const {
  return version == version_ && IsActiveAndEnabled() && !IsDestroyRequested();
}

void Animator::RunCallbacks() {
  if (callbacks_.empty()) return;
  std::vector<PendingCallback> callbacks;
  // Works on a local list, because a behaviour may call SetController, whose reset clears the
  // member while the loop is still going.
  callbacks.swap(callbacks_);
  const uint64_t version = version_;
  for (const PendingCallback& callback : callbacks) {
    const AnimatorStateInfo info = InfoOf(callback.state, callback.time);
    auto& behaviours = states_[callback.state].behaviours;
    for (size_t i = 0; i < behaviours.size(); ++i) {
      if (!StillRunning(version)) return;
      try {
        // Each call has its own try block, so a behaviour that throws is logged and the remaining
        // ones still run.
        if (callback.kind == CallbackKind::Enter) behaviours[i]->OnStateEnter(*this, info);
        else behaviours[i]->OnStateExit(*this, info);
      } catch (const std::exception& exception) {
        Log::Exception("State behaviour of '" + std::string(info.name) + "' on '" + GetGameObject().Name() +
                       "': " + exception.what());
      }
    }
  }
}

void Animator::RunEvents() {
  if (events_.empty()) return;
  std::vector<PendingEvent> events;
  events.swap(events_);
  const uint64_t version = version_;
  for (const PendingEvent& event : events) {
    if (!StillRunning(version)) return;
    const std::string& function = states_[event.state].data->events[event.event].function;
    GameObject& object = GetGameObject();
    bool received = false;
    // Components added by a handler hear only later events.
    const size_t count = object.Components().size();
    // The second bound covers a handler that shortens the component list during the loop.
    for (size_t i = 0; i < count && i < object.Components().size(); ++i) {
      Component* component = object.Components()[i].get();
      auto* receiver = dynamic_cast<AnimationEventReceiver*>(component);
      if (receiver == nullptr || component->IsDestroyRequested()) continue;
      try {
        // The call stands on the left of the or, so every receiver hears the event even when an
        // earlier one already answered.
        received = receiver->ReceiveAnimationEvent(function) || received;
      } catch (const std::exception& exception) {
        // A handler that threw did exist, so the event must not be reported as having no receiver.
        received = true;
        Log::Exception("Animation event '" + function + "' on '" + object.Name() + "': " + exception.what());
      }
    }
    // Each function name is reported once, since a looping clip would repeat the message in every
    // pass. Compile clears the list for a new controller.
    if (!received && std::find(reported_.begin(), reported_.end(), function) == reported_.end()) {
      reported_.push_back(function);
      Log::Error("Animation event '" + function + "' of state '" + states_[event.state].data->name + "' on '" +
                 object.Name() + "' has no receiver; register it on an AnimationEventReceiver of that object.");
    }
  }
}

AnimatorStateInfo Animator::InfoOf(int state, float time) const {
  // Gives an empty info before the first state is entered and, for the next state, while no blend
  // is under way.
  if (state < 0 || state >= static_cast<int>(states_.size())) return {};
  const State& playing = states_[state];
  return {playing.data->name, playing.hash, time, playing.length, playing.data->loop};
}

AnimatorStateInfo Animator::GetCurrentStateInfo() const { return InfoOf(current_.state, current_.time); }

AnimatorStateInfo Animator::GetNextStateInfo() const { return InfoOf(next_.state, next_.time); }

// Only notes the request; the next Update makes the change. A second call before then replaces the
// first, while an unknown name leaves an earlier request in place. A time of 0.5 starts the state
// halfway through its clip.
void Animator::Play(std::string_view stateName, float normalizedTime) {
  const int state = FindState(StringToHash(stateName));
  if (state < 0) {
    Log::Error("Animator on '" + GetGameObject().Name() + "': no state is named '" + std::string(stateName) +
               "'; Play is ignored.");
    return;
  }
  pendingPlay_ = state;
  pendingPlayTime_ = normalizedTime;
}

// Finds a parameter by hash whose type the caller accepts. Every setter and getter goes through
// here, so a wrong id or type is logged once for each pair of id and action, and the call then
// does nothing or returns its zero value.
const Animator::Parameter* Animator::Find(int id, bool (*accepts)(AnimatorParameterType),
                                          std::string_view action) const {
  for (const Parameter& parameter : parameters_) {
    if (parameter.hash != id) continue;
    if (accepts(parameter.type)) return &parameter;
    // Hashes are unique among the compiled parameters, so a match of the wrong type ends the
    // search.
    break;
  }
  std::string key = std::to_string(id);
  key += action;
  if (std::find(reported_.begin(), reported_.end(), key) == reported_.end()) {
    reported_.push_back(key);
    std::string message = "Animator on '";
    message += GetGameObject().Name();
    message += "': ";
    message += action;
    message += " names parameter id ";
    message += std::to_string(id);
    message += ", which the controller lacks or holds as another kind; the call is ignored.";
    Log::Error(message);
  }
  return nullptr;
}

Animator::Parameter* Animator::Find(int id, bool (*accepts)(AnimatorParameterType), std::string_view action) {
  // Shares the const search; dropping const is allowed because this animator itself is not const
  // here.
  return const_cast<Parameter*>(static_cast<const Animator*>(this)->Find(id, accepts, action));
}

void Animator::SetTrigger(int id) {
  // The trigger stays set until a transition that tests it is taken, ResetTrigger clears it or
  // playback is reset.
  if (Parameter* parameter = Find(id, IsTrigger, "SetTrigger")) Write(parameter->boolValue, true);
}

void Animator::ResetTrigger(int id) {
  if (Parameter* parameter = Find(id, IsTrigger, "ResetTrigger")) Write(parameter->boolValue, false);
}

bool Animator::GetBool(int id) const {
  // Reading accepts triggers as well, since they are stored as a bool, while SetBool refuses them.
  const Parameter* parameter = Find(id, IsBoolLike, "GetBool");
  return parameter != nullptr && parameter->boolValue;
}

void Animator::SetBool(int id, bool value) {
  if (Parameter* parameter = Find(id, IsBool, "SetBool")) Write(parameter->boolValue, value);
}

int Animator::GetInteger(int id) const {
  const Parameter* parameter = Find(id, IsInt, "GetInteger");
  return parameter != nullptr ? parameter->intValue : 0;
}

void Animator::SetInteger(int id, int value) {
  if (Parameter* parameter = Find(id, IsInt, "SetInteger")) Write(parameter->intValue, value);
}

float Animator::GetFloat(int id) const {
  const Parameter* parameter = Find(id, IsFloat, "GetFloat");
  return parameter != nullptr ? parameter->floatValue : 0.0f;
}

void Animator::SetFloat(int id, float value) {
  if (Parameter* parameter = Find(id, IsFloat, "SetFloat")) Write(parameter->floatValue, value);
}

}  // namespace engine
