#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Transform.h"

namespace engine {

class StateMachineBehaviour;

/// Kinds of animator parameter.
enum class AnimatorParameterType { Float, Int, Bool, Trigger };

/// A parameter that transitions test, with its starting value.
struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;  ///< bools and triggers
};

/// How a condition tests its parameter: If/IfNot for bools (If for triggers), Greater/Less for ints and
/// floats, Equals/NotEqual for ints.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

/// One test a transition needs to pass.
struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0.0f;  ///< compared with ints and floats
};

/// A way out of a state (or out of any state), taken when every condition holds and, with an exit time, once
/// the source state's normalised time reaches it. A trigger that a taken transition tests is used up.
struct AnimatorTransition {
  std::string destination;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  /// Normalised time of the source state; below 1 on a looping state it is reached once in every loop.
  float exitTime = 1.0f;
  float duration = 0.0f;            ///< seconds of blending into the destination
  bool canTransitionToSelf = true;  ///< any-state transitions only: may restart the state it is in
};

/// A method named by the clip, called at a normalised time of each pass (0 to 1).
struct AnimationEvent {
  float time = 0.0f;     ///< normalised
  std::string function;  ///< the handler's registered name, e.g. "KickBall"
};

/// Makes one behaviour instance for one animator.
using StateMachineBehaviourFactory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

/// A state and the clip it plays.
struct AnimatorState {
  std::string name;
  float length = 1.0f;                 ///< seconds of one pass of the clip
  bool loop = false;
  Vector3 rootMotionVelocity{0.0f};    ///< m/s in the object's local frame, applied with root motion on
  std::vector<AnimationEvent> events;
  std::vector<AnimatorTransition> transitions;
  std::vector<StateMachineBehaviourFactory> behaviours;
};

/// An animator's state machine as data: built by content code or read from JSON, shared by the animators
/// that play it.
struct AnimatorController {
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  /// The state entered first; the first state when empty.
  std::string defaultState;
  /// Transitions tested from whatever state plays, before the state's own.
  std::vector<AnimatorTransition> anyStateTransitions;

  /// The state with that name, or null.
  AnimatorState* FindState(std::string_view stateName);

  /// Reads a controller from JSON text (behaviours are attached by code afterwards). Members of the wrong kind
  /// are logged and keep their defaults; text that is not a JSON object gives none, with an error. Layout:
  /// {"name", "defaultState", "parameters": [{"name", "type": "Float"|"Int"|"Bool"|"Trigger", "default"}],
  ///  "states": [{"name", "length", "loop", "rootMotionVelocity": [x, y, z], "events": [{"time", "function"}],
  ///              "transitions": [transition]}], "anyStateTransitions": [transition]}, where a transition is
  /// {"destination", "conditions": [{"parameter", "mode": "If"|"IfNot"|"Greater"|"Less"|"Equals"|"NotEqual",
  ///  "threshold"}], "hasExitTime", "exitTime", "duration", "canTransitionToSelf"}.
  static std::optional<AnimatorController> FromJson(std::string_view text);
};

}  // namespace engine
