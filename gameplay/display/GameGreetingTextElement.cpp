/*
 * Starts the inherited burst when the goal event names the human's shooter. The subscription lives
 * only between OnEnable and OnDisable, so a switched-off element ignores goals.
 */
#include "gameplay/display/GameGreetingTextElement.h"

#include "flow/MatchController.h"
#include "flow/SceneController.h"

namespace Game::Zintar::Scripts::Views::Elements {

using ::Game::Scripts::Controllers::MatchController;
using ::Game::Scripts::Controllers::SceneController;

void GameGreetingTextElement::OnEnable() {
  GreetingTextElement::OnEnable();
  MatchController::GoalScored().Subscribe(this, &GameGreetingTextElement::OnGoalScored);
}

void GameGreetingTextElement::OnDisable() {
  GreetingTextElement::OnDisable();
  // Names the same object and method as the subscription in OnEnable, which is how the two calls
  // pair up.
  MatchController::GoalScored().Unsubscribe(this, &GameGreetingTextElement::OnGoalScored);
}

void GameGreetingTextElement::OnGoalScored(Behaviours::PlayerBehaviour& scorer) {
  SceneController* scene = SceneController::Instance();
  // Compares addresses, not values, so only the scene's own player object counts; without a scene
  // nothing plays.
  if (scene != nullptr && &scorer == scene->Player()) Play();
}

}  // namespace Game::Zintar::Scripts::Views::Elements
