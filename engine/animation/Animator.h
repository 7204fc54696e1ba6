#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace engine {

/// Plays an animator controller on its object. Once per frame, in FramePhase::Animation and on scaled time
/// times Speed(), it advances the playing states (moving the Transform by the state's root-motion velocity
/// when ApplyRootMotion is on), then takes at most one transition (any-state transitions first, then the
/// state's own, in order), then runs the state behaviours' OnStateEnter/OnStateExit, then the animation
/// events whose normalised time was reached, once per pass of the clip even when one frame jumps past several.
/// A state entered by a transition starts at time 0 and plays from the next frame; the destination's enter
/// runs when a transition starts and the source's exit when it ends, so enter comes before exit. An event
/// calls the handlers registered under its name by AnimationEventReceiver components on this object.
/// Deactivating the object resets the animator (default state, default parameter values); disabling only
/// the component pauses it.
class Animator final : public Component {
 public:
  Animator();
  /// An animator playing the controller.
  explicit Animator(std::shared_ptr<const AnimatorController> controller);
  ~Animator() override;

  /// The id of a parameter or state name; the same in every run.
  static int StringToHash(std::string_view name);

  /// Starts over with another controller (null: plays nothing); bad references in it are logged and dropped.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  /// The controller, or null.
  const AnimatorController* Controller() const { return controller_.get(); }

  /// Sets a trigger; it stays set until a transition that tests it is taken, or ResetTrigger.
  void SetTrigger(int id);
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void ResetTrigger(int id);
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  /// A bool's value, or whether a trigger is set.
  bool GetBool(int id) const;
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  void SetBool(int id, bool value);
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  int GetInteger(int id) const;
  int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
  void SetInteger(int id, int value);
  void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
  float GetFloat(int id) const;
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  void SetFloat(int id, float value);
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }

  /// Playback speed: 1 is normal, 0 holds every state; negative values are read as 0.
  float Speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  /// Whether the playing states' root-motion velocities move the Transform.
  bool ApplyRootMotion() const { return applyRootMotion_; }
  void SetApplyRootMotion(bool apply) { applyRootMotion_ = apply; }

  /// Switches to a state at the next update, at this normalised time, without a transition; an unknown
  /// name is logged and ignored.
  void Play(std::string_view stateName, float normalizedTime = 0.0f);
  /// The state playing (the source during a transition); empty before the first update.
  AnimatorStateInfo GetCurrentStateInfo() const;
  /// The destination of the running transition; empty when there is none.
  AnimatorStateInfo GetNextStateInfo() const;
  bool IsInTransition() const { return next_.state >= 0; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Parameter {
    const AnimatorParameter* data = nullptr;
    int hash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float floatValue = 0.0f;
    int intValue = 0;
    bool boolValue = false;
  };
  struct Condition {
    size_t parameter = 0;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
  };
  struct Transition {
    int destination = 0;
    std::vector<Condition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.0f;
    bool canTransitionToSelf = true;
    /// Whether every condition held when the parameters were last at parametersVersion_ = conditionsVersion.
    mutable uint64_t conditionsVersion = 0;
    mutable bool conditionsHeld = false;
  };
  struct State {
    const AnimatorState* data = nullptr;
    int hash = 0;
    float length = 1.0f;
    std::vector<Transition> transitions;
    /// Whether a transition that can leave it (its own or an any-state one) waits for an exit time.
    bool timedTransitions = false;
    std::vector<size_t> eventOrder;  // the clip's events by time
    std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
  };
  /// A state playing: its normalised time, and whether its events from time 0 on are still due.
  struct Playing {
    int state = -1;
    float time = 0.0f;
    float previousTime = 0.0f;
    bool fresh = true;
  };
  enum class CallbackKind { Enter, Exit };
  struct PendingCallback {
    CallbackKind kind;
    int state;
    float time;
  };
  struct PendingEvent {
    int state;
    size_t event;
  };

  void Compile();
  void ResetPlayback();
  void Update();
  void Advance(Playing& playing, float seconds);
  void MoveByRootMotion(float seconds);
  void TakeTransition();
  bool CanTake(const Transition& transition) const;
  bool ConditionHolds(const Condition& condition) const;
  bool ConditionsHold(const Transition& transition) const;
  /// A parameter's value is written; a write of the value it has changes nothing.
  template <class Value>
  void Write(Value& parameter, Value value) {
    if (parameter == value) return;
    parameter = value;
    ++parametersVersion_;
  }
  void Switch(int destination, float duration);
  void RunCallbacks();
  void RunEvents();
  bool StillRunning(uint64_t version) const;
  AnimatorStateInfo InfoOf(int state, float time) const;
  Parameter* Find(int id, bool (*accepts)(AnimatorParameterType), std::string_view action);
  const Parameter* Find(int id, bool (*accepts)(AnimatorParameterType), std::string_view action) const;
  int FindState(int hash) const;

  std::shared_ptr<const AnimatorController> controller_;
  /// Counts controller changes, so callbacks stop when a callback swapped the controller.
  uint64_t version_ = 0;
  std::vector<Parameter> parameters_;
  std::vector<State> states_;
  /// States of a controller swapped out during an update; freed at the next one.
  std::vector<State> retiredStates_;
  std::vector<Transition> anyState_;
  int defaultState_ = -1;
  Playing current_;
  Playing next_;
  float transitionElapsed_ = 0.0f;
  float transitionDuration_ = 0.0f;
  int pendingPlay_ = -1;
  float pendingPlayTime_ = 0.0f;
  float speed_ = 1.0f;
  bool applyRootMotion_ = false;
  std::vector<PendingCallback> callbacks_;
  std::vector<PendingEvent> events_;
  /// Event names and parameter ids already reported as missing, so each is logged once.
  mutable std::vector<std::string> reported_;
  /// Counts changes of parameter values, so a transition's conditions are tested again only after one.
  uint64_t parametersVersion_ = 1;
  /// The state and the parameters' version at which the latest test took no transition: without exit times
  /// nothing else decides, so while both stay the same nothing is taken.
  int untakenState_ = -1;
  uint64_t untakenVersion_ = 0;
  Engine::HookId hook_ = 0;
};

}  // namespace engine
