/*
 * Prepares a match with the content scene and checks what the scene controller has placed on the
 * field. The fixture prepares one match before each test, so the field, its shooters and its
 * stages exist when a test body starts. Balls are compared by object name, because a spawned ball
 * carries the name of the template that the customization catalogue gives for its id.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "economy/CustomizationController.h"
#include "economy/CustomizationItemData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "flow/SceneController.h"
#include "gameplay/ball/BallBehaviour.h"
#include "gameplay/field/GameFieldBehaviour.h"
#include "gameplay/field/PreparationStageBehaviour.h"
#include "gameplay/field/ShooterStageModel.h"
#include "gameplay/field/ShootingStageBehaviour.h"
#include "gameplay/players/PlayerBehaviour.h"
#include "gameplay/players/PlayerBodyBehaviour.h"
#include "tests/support/ContentScene.h"

namespace {

using Game::Scripts::Models::BallItemData;

class SceneControllerContentTest : public ::testing::Test {
 protected:
  SceneControllerContentTest() {
    content.scene->PrepareForMatch(content.Team("Human", 0, 1, 0), content.Team("Bot1", 1, 2, 1),
                                   content.Team("Bot2", 2, 0, 0));
  }

  /// The name of the ball template the ball was spawned from, or "none".
  static std::string BallOf(const Game::Zintar::Scripts::Behaviours::BallBehaviour* ball) {
    return ball != nullptr ? ball->GetGameObject().Name() : "none";
  }

  // The id must be one that the catalogue holds, since the item found is used without a check.
  std::string BallTemplateOf(int id) const {
    return content.customization->GetCustomizationItem<BallItemData>(id)->BallObject()->Name();
  }

  testing_support::ContentScene content;
};

TEST_F(SceneControllerContentTest, TheBotsAreTheFieldsBotShootersInOrder) {
  auto* field = content.scene->GameField();
  ASSERT_NE(field, nullptr);
  ASSERT_EQ(field->BotPlayers().size(), 2u);
  // The lineup order has to match the field's own shooter order: the second team goes to entry 0
  // and the third to entry 1.
  EXPECT_EQ(content.scene->Bot1(), field->BotPlayers()[0]);
  EXPECT_EQ(content.scene->Bot2(), field->BotPlayers()[1]);
  EXPECT_EQ(content.scene->Bot1()->Data().Name, "Bot1");
  EXPECT_EQ(content.scene->Bot2()->Data().Name, "Bot2");
  EXPECT_EQ(content.scene->Player(), field->Player());
}

TEST_F(SceneControllerContentTest, TheBallSkinGoesToTheKickOffAndThePlayersPlaceOfEveryStage) {
  const auto& balls = content.customization->BallCollection->Items;
  ASSERT_GE(balls.size(), 2u);
  // The second ball is chosen because the first is the fallback for an unknown id; choosing the
  // first would not tell the two cases apart. The unknown id comes last, so it also has to replace
  // the chosen skin with the fallback.
  const int chosen = balls[1]->Id;
  const int unknown = 987654;
  for (const auto& [id, expected] : {std::pair{chosen, BallTemplateOf(chosen)},
                                     std::pair{unknown, BallTemplateOf(balls[0]->Id)}}) {
    content.scene->SetPlayerBallSkin(id);
    auto* field = content.scene->GameField();
    EXPECT_EQ(BallOf(field->PreparationStage()->Ball()), expected) << "ball id " << id;
    ASSERT_FALSE(field->Stages().empty());
    for (auto* stage : field->Stages()) {
      EXPECT_EQ(BallOf(stage->GetPlayerPlacement()->GetBall()), expected) << "ball id " << id;
      for (int index = 0; index < 3; ++index) {
        // A stage has three places, and the player's index varies by stage, so it is asked for
        // each time. The other two places must still hold a ball after the skin has changed.
        if (index == stage->GetPlayerPlacementIndex()) continue;
        EXPECT_NE(stage->GetShooterPlacement(index)->GetBall(), nullptr) << "the bots keep their own balls";
      }
    }
  }
}

TEST_F(SceneControllerContentTest, TheSceneHasADisplayCharacterWaitingSwitchedOffBesideThePitch) {
  auto* model = content.scene->PlayerModel.Get();
  ASSERT_NE(model, nullptr);
  EXPECT_FALSE(model->GetGameObject().ActiveInHierarchy()) << "until a screen shows it";
  EXPECT_EQ(model->Parent(), nullptr) << "it belongs to no shooter";
  // Switching on the parent alone is enough, so the model itself is active and only its parent
  // keeps it hidden.
  model->GetGameObject().Parent()->SetActive(true);
  EXPECT_TRUE(model->GetGameObject().ActiveInHierarchy());
  content.scene->PrepareForMatch(content.Team("Human", 0, 1, 0), content.Team("Bot1", 1, 2, 1),
                                 content.Team("Bot2", 2, 0, 0));
  // Destruction takes effect with the frame, so without this step the reference could still look
  // valid for a model about to go.
  content.run.sim.StepFrames(1);
  EXPECT_TRUE(content.scene->PlayerModel) << "a new match leaves it in place";
}

}  // namespace
