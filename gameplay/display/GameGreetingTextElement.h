#pragma once

#include "gameplay/display/GreetingTextElement.h"

namespace Game::Zintar::Scripts::Behaviours {
class PlayerBehaviour;
}

namespace Game::Zintar::Scripts::Views::Elements {

/// The in-match praise: a burst whenever the human's shooter scores; the bots' goals show nothing.
class GameGreetingTextElement final : public ::Game::Scripts::Views::Elements::GreetingTextElement {
 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnGoalScored(Behaviours::PlayerBehaviour& scorer);
};

}  // namespace Game::Zintar::Scripts::Views::Elements
