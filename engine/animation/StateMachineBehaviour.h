#pragma once

#include <string_view>

namespace engine {

class Animator;

/// Where an animator state stands, as its callbacks and readers see it.
struct AnimatorStateInfo {
  std::string_view name;       ///< valid while the animator keeps its controller
  int nameHash = 0;            ///< Animator::StringToHash(name)
  float normalizedTime = 0.0f; ///< 0 at the start, 1 after one length; counts on through loops
  float length = 0.0f;         ///< seconds of one pass of the clip
  bool loop = false;

  /// Whether this is the state with that name.
  bool IsName(std::string_view stateName) const;
};

/// Script attached to an animator state: each animator makes its own instance of every behaviour of its
/// controller's states. The animator calls OnStateEnter when it starts playing the state (at the start of a
/// transition into it) and OnStateExit when it stops (at the end of a transition out of it), in its
/// Animation step after its transitions and before its animation events.
class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;

  /// The animator began playing the state.
  virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) {
    (void)animator;
    (void)state;
  }
  /// The animator stopped playing the state.
  virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state) {
    (void)animator;
    (void)state;
  }
};

}  // namespace engine
