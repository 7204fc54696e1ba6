#pragma once

#include <utility>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Ref.h"
#include "framework/utility/Singletons.h"
#include "ui/tutorial/TutorialElement.h"

namespace Game::Scripts::Controllers {

/// Runs the scene's guided steps one after the other and remembers which the player has done. Part of the
/// upgrade feature: once the main menu shows with upgrades usable, the first step not done starts, and each
/// completed step starts the next one at once.
class TutorialController : public Qelvane::Plugins::Utility::SingletonBehaviour<TutorialController> {
 public:
  /// A step.
  using TutorialElement = Views::Elements::TutorialElement;
  /// A listener of the steps' progress.
  using TutorialProgressHandler = Views::Elements::TutorialProgressHandler;

  /// The steps, in the order they run (authored).
  std::vector<engine::Ref<TutorialElement>> Tutorials;

  /// Start-up, called once by the hub: with the upgrades flag on, checks for a step to start now when the
  /// main menu is the active panel, else at every opening of the main menu until a step starts.
  static void Initialize();

  /// Start-up ran with the upgrades flag on.
  static bool Initialized() { return initialized_; }
  /// A step was started by the start-up check.
  static bool Enabled() { return enabled_; }
  /// A step reported that it started and has not completed.
  static bool TutorialActive() { return tutorialActive_; }
  /// A step was asked to start and has not completed.
  static bool TutorialInProgress() { return tutorialInProgress_; }

  /// Calls owner->handler with a step just before it is asked to start; skipped once the owner is gone.
  template <class T>
  static void AddWaitingForTutorialHandler(T* owner, void (T::*handler)(TutorialElement&)) {
    waitingForTutorial_.Subscribe(owner, handler);
  }
  /// Removes one copy of owner->handler.
  template <class T>
  static void RemoveWaitingForTutorialHandler(T* owner, void (T::*handler)(TutorialElement&)) {
    waitingForTutorial_.Unsubscribe(owner, handler);
  }
  /// Calls owner->handler with a step once it reported that it started.
  template <class T>
  static void AddTutorialStartedHandler(T* owner, void (T::*handler)(TutorialElement&)) {
    tutorialStarted_.Subscribe(owner, handler);
  }
  /// Removes one copy of owner->handler.
  template <class T>
  static void RemoveTutorialStartedHandler(T* owner, void (T::*handler)(TutorialElement&)) {
    tutorialStarted_.Unsubscribe(owner, handler);
  }
  /// Calls owner->handler with a step once it completed, its id stored and the flags cleared.
  template <class T>
  static void AddTutorialCompletedHandler(T* owner, void (T::*handler)(TutorialElement&)) {
    tutorialCompleted_.Subscribe(owner, handler);
  }
  /// Removes one copy of owner->handler.
  template <class T>
  static void RemoveTutorialCompletedHandler(T* owner, void (T::*handler)(TutorialElement&)) {
    tutorialCompleted_.Unsubscribe(owner, handler);
  }
  /// Adds a waiting-for-start handler that is no engine object's member; the token removes it.
  static engine::Subscription AddWaitingForTutorialHandler(TutorialProgressHandler handler) {
    return waitingForTutorial_.Subscribe(std::move(handler));
  }
  /// Adds a step-started handler that is no engine object's member; the token removes it.
  static engine::Subscription AddTutorialStartedHandler(TutorialProgressHandler handler) {
    return tutorialStarted_.Subscribe(std::move(handler));
  }
  /// Adds a step-completed handler that is no engine object's member; the token removes it.
  static engine::Subscription AddTutorialCompletedHandler(TutorialProgressHandler handler) {
    return tutorialCompleted_.Subscribe(std::move(handler));
  }

  /// The first step, in list order, whose id the player has not completed; null when all are done.
  TutorialElement* GetFirstAvailableTutorial() const;
  /// How many steps the player has not completed.
  int AvailableTutorialCount() const;

 private:
  /// Starts the first step not done when upgrades are usable, and stops following the main menu then.
  static void StartCheck();
  static void StartTutorial(TutorialElement* step);
  static void OnTutorialStarted(TutorialElement& step);
  static void OnTutorialCompleted(TutorialElement& step);

  static inline bool initialized_ = false;
  static inline bool enabled_ = false;
  static inline bool tutorialActive_ = false;
  static inline bool tutorialInProgress_ = false;
  /// The step in progress; its callbacks count only while it is.
  static inline engine::Ref<TutorialElement> current_;
  static inline engine::Subscription mainMenuOpened_;
  static inline engine::Event<TutorialElement&> waitingForTutorial_;
  static inline engine::Event<TutorialElement&> tutorialStarted_;
  static inline engine::Event<TutorialElement&> tutorialCompleted_;
};

}  // namespace Game::Scripts::Controllers
