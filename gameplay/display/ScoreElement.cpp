/*
 * Lights a team's pips one goal at a time by listening to the match's static goal event while the
 * row is enabled. Switching on hides the pips and reads no score, so a later goal of the team
 * lights just the pip its score points at.
 */
#include "gameplay/display/ScoreElement.h"

#include "engine/core/GameObject.h"
#include "flow/MatchController.h"
#include "flow/SceneController.h"
#include "gameplay/players/PlayerBehaviour.h"

namespace Game::Zintar::Scripts::Views::Elements {

using ::Game::Scripts::Controllers::MatchController;
using ::Game::Scripts::Controllers::SceneController;

void ScoreElement::OnEnable() {
  for (const engine::Ref<engine::GameObject>& pip : Pips)
    if (engine::GameObject* object = pip.Get()) object->SetActive(false);
  MatchController::GoalScored().Subscribe(this, &ScoreElement::OnGoalScored);
}

void ScoreElement::OnDisable() { MatchController::GoalScored().Unsubscribe(this, &ScoreElement::OnGoalScored); }

void ScoreElement::OnGoalScored(Behaviours::PlayerBehaviour& scorer) {
  if (!(scorer.Data() == team_)) return;
  SceneController* scene = SceneController::Instance();
  const MatchController* match = scene != nullptr ? scene->Match() : nullptr;
  if (match == nullptr) return;
  // The goal is already counted, so the team's score is the number of the pip to light.
  const int pip = match->MatchStatistics().ScoreOf(team_) - 1;
  // A score of 3 gives index 2; a score of 0 gives -1, and that or an index past the row lights
  // nothing.
  if (pip < 0 || pip >= static_cast<int>(Pips.size())) return;
  if (engine::GameObject* object = Pips[static_cast<size_t>(pip)].Get()) object->SetActive(true);
}

}  // namespace Game::Zintar::Scripts::Views::Elements
