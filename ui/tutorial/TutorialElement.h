#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace Game::Scripts::Views::Elements {

class TutorialElement;

/// The tutorial controller's callback for one step; the step outlives the call.
using TutorialProgressHandler = std::function<void(TutorialElement&)>;

/// Where a step stands in the tutorial, for the tutorial controller.
struct TutorialInfo {
  int Type = 0;
  int Step = 0;
};

/// One tutorial step on a screen. The tutorial controller initiates it with its callbacks; the step calls
/// Started when it shows and Completed when the player has done what it asks.
class TutorialElement : public engine::Component {
 public:
  /// The id stored among the player's completed tutorials (authored).
  std::string Id;
  /// Read by the tutorial controller.
  TutorialInfo Info;

  /// The step's id.
  const std::string& GetId() const { return Id; }
  /// Keeps the callbacks for this run and begins the step.
  void Initiate(TutorialProgressHandler started, TutorialProgressHandler completed);

 protected:
  /// Begins the step: shows it now or once its screen is ready.
  virtual void InitiateTutorial() = 0;
  /// Reports the step started, when a callback was given.
  void Started();
  /// Reports the step completed, when a callback was given.
  void Completed();

 private:
  TutorialProgressHandler started_;
  TutorialProgressHandler completed_;
};

}  // namespace Game::Scripts::Views::Elements
