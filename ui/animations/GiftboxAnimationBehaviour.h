#pragma once

#include <functional>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace Game::Scripts::Behaviours {

/// The lootbox's gift box: it plays the opening on its animator when asked and answers the clip's events. The lid
/// opening runs the action it was given, shows the box's confetti and vibrates; a moment later the box is hidden
/// and the animator goes back to idle, which takes the confetti away. The flash shows while the opening plays.
class GiftboxAnimationBehaviour final : public engine::Component, public engine::AnimationEventReceiver {
 public:
  /// The routine key of the wait after the lid opens.
  static constexpr const char* kRoutineKey = "GiftboxAnimationBehaviour";
  /// Seconds of real time from the lid opening to the box going away.
  static constexpr float kHideDelay = 0.23f;
  /// The animator bool that plays the opening.
  static constexpr const char* kPlayParameter = "PlayAnimation";

  /// The box object, shown and hidden.
  engine::Ref<engine::GameObject> Root;
  /// The animator that plays the box.
  engine::Ref<engine::Animator> Animator;
  /// The box's own confetti.
  engine::Ref<engine::GameObject> Confetti;
  /// The flash of the opening.
  engine::Ref<engine::GameObject> FlashParticle;

  GiftboxAnimationBehaviour();

  /// Shows the box.
  void Show();
  /// Hides the box.
  void Hide();
  /// Plays the opening; onComplete runs when the lid opens.
  void StartAnimation(std::function<void()> onComplete);

  /// The opening began: the flash shows.
  void OnLootboxAnimBegin();
  /// The lid opens: the kept action, the confetti, the vibration, and the box away a moment later.
  void OnBoxOpen();
  /// The opening ended: the flash goes.
  void OnLootboxAnimEnd();
  /// The animator entered its idle state: the confetti goes.
  void OnIdleEnter();

 private:
  std::function<void()> onComplete_;
};

/// Sits on the gift box animator's idle state and tells the box on the animator's object when it is entered.
class GiftboxIdleState final : public engine::StateMachineBehaviour {
 public:
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
};

}  // namespace Game::Scripts::Behaviours
