#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "framework/tweening/TweenAnimationStep.h"

namespace Game::Scripts::Utility::AnimationUtility {

/// Plays an authored sequence of move, turn and scale steps on its object: once, a number of times or
/// endlessly, each play starting from the pose the object had when the component was created. Needs a
/// running tween manager; the sequence dies with the component.
class TweenAnimation : public engine::Component {
 public:
  /// The steps, played one after the other.
  std::vector<TweenAnimationStep> Steps;
  /// Whether every play waits Delay seconds before its first step.
  bool Delayed = false;
  float Delay = 0.0f;
  /// Whether Play plays Loops times; a negative count plays until Stop.
  bool Looped = false;
  int Loops = 0;
  /// Whether the component plays as soon as it is created.
  bool PlayOnCreate = false;

  /// Plays once, or Loops times when looped. A play still running is left to finish.
  void Play();
  /// Kills the running play where it stands: no completion runs and no further loop starts.
  void Stop();

 protected:
  void OnCreate() override;

 private:
  /// Plays again while loops are left, counting each finished play.
  void PlayLooped();
  /// Puts the object back to its recorded pose and starts a new sequence of the steps.
  engine::tween::Sequence PlayOnce();

  engine::tween::Sequence sequence_;
  engine::Vector3 localPosition_{0.0f};
  engine::Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Vector3 localScale_{1.0f};
  int loopsLeft_ = 0;
};

}  // namespace Game::Scripts::Utility::AnimationUtility
