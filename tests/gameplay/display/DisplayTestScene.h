#pragma once

#include <gtest/gtest.h>

#include <string>

#include "content/MatchDisplayTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/localization/ContentFolder.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Canvas.h"
#include "flow/MatchController.h"
#include "flow/SceneController.h"
#include "gameplay/field/PreparationStageBehaviour.h"
#include "gameplay/keeper/GoalKeeperBehaviour.h"
#include "gameplay/race/GameplayStagesController.h"
#include "tests/gameplay/race/RaceTest.h"

// The in-match display pieces built from their content templates on the prepared field, with the game's English
// terms; a match can be played through the stage race.
namespace display_test {

using engine::GameObject;

/// The game's terms, read before the scene and kept until after it is gone.
struct Terms {
  engine::Localization localization{engine::ContentFolder() / "localization", "en"};
};

class DisplayTest : public Terms, public testing_support::RaceTest {
 protected:
  /// Builds the piece under a fresh screen canvas and returns its component of type T.
  template <class T>
  T& Spawn(const engine::Template& piece) {
    if (canvas == nullptr) {
      canvas = GameObject::Create("Canvas");
      canvas->AddComponent<engine::ui::Canvas>();
    }
    GameObject* root = piece.Instantiate(canvas);
    T* component = root->GetComponentInChildren<T>(true);
    EXPECT_NE(component, nullptr);
    return *component;
  }

  void StepSeconds(double seconds) { content.run.sim.StepSeconds(seconds); }

  /// Starts the prepared match and its race and lets the walk-in end, with the keeper off the pitch so that every
  /// shot on goal scores.
  void StartMatch() {
    content.scene->Match()->StartMatch();
    Game::Zintar::Scripts::Controllers::GameplayStagesController::StartMatch();
    StepSeconds(field->PreparationStage()->PreparationTime + 0.1);
    field->PreparationStage()->GoalKeeper->GetGameObject().SetActive(false);
  }

  Game::Zintar::Content::MatchDisplayPieces pieces = Game::Zintar::Content::MakeMatchDisplayPieces();
  GameObject* canvas = nullptr;
};

}  // namespace display_test
