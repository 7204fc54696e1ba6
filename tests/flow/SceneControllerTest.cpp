#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/models/PlayerData.h"
#include "core/models/TeamData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "flow/MatchController.h"
#include "flow/SceneController.h"
#include "framework/utility/CollectionUtility.h"
#include "framework/utility/ObservableList.h"
#include "gameplay/field/GameFieldBehaviour.h"
#include "tests/support/PlayerDataRun.h"

namespace {

using Game::Scripts::Behaviours::Field::GameFieldBehaviour;
using Game::Scripts::Controllers::IdentifiedTemplate;
using Game::Scripts::Controllers::SceneController;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::Models::TeamData;

/// A bare field with an obstacle mount at (0, 0, 50).
IdentifiedTemplate Field(const std::string& id) {
  return {id, std::make_shared<const engine::Template>(id, [](engine::GameObject& root) {
            engine::GameObject* mount = engine::GameObject::Create("ObstacleRoot", &root);
            mount->GetTransform().SetLocalPosition({0.0f, 0.0f, 50.0f});
            root.AddComponent<GameFieldBehaviour>()->ObstacleMount = mount;
          })};
}

IdentifiedTemplate Obstacle(const std::string& id) {
  return {id, std::make_shared<const engine::Template>(id, [](engine::GameObject&) {})};
}

class SceneControllerTest : public ::testing::Test {
 protected:
  SceneControllerTest() {
    run.BringUp();
    scene = engine::GameObject::Create("SceneController")->AddComponent<SceneController>();
    for (const char* id : {"f1", "f2", "f3", "f4", "f5"}) scene->Fields.push_back(Field(id));
  }

  /// The id of the field the next preparation builds.
  std::string PreparedField() {
    scene->PrepareForMatch(TeamData(), TeamData(), TeamData());
    run.sim.StepFrames(1);
    return scene->GameField()->GetGameObject().Name();
  }

  std::string PreparedObstacle() {
    PreparedField();
    return scene->Obstacle() != nullptr ? scene->Obstacle()->Name() : "none";
  }

  testing_support::PlayerDataRun run;
  SceneController* scene = nullptr;
};

TEST_F(SceneControllerTest, TheFieldOfAWorldNeverRepeatsThePreviousWorldsField) {
  struct Case {
    int world;
    const char* lastWorldId;
    const char* field;
  };
  for (const Case& c : {Case{1, "", "f1"}, Case{2, "f1", "f3"}, Case{3, "f3", "f4"}, Case{7, "f2", "f4"}}) {
    PlayerData::SetWorld(c.world);
    PlayerData::SetLastWorldId(c.lastWorldId);
    EXPECT_EQ(PreparedField(), c.field) << "world " << c.world;
    EXPECT_EQ(PreparedField(), c.field) << "every match of a world";
  }
}

TEST_F(SceneControllerTest, AFieldListOfOneThatWasThePreviousWorldsStillGivesAField) {
  scene->Fields.resize(1);
  PlayerData::SetWorld(2);
  PlayerData::SetLastWorldId("f1");
  EXPECT_EQ(PreparedField(), "f1");
}

TEST_F(SceneControllerTest, EachPreparationReplacesTheFieldAndAnnouncesTheMatch) {
  int prepared = 0;
  auto token = scene->MatchPrepared().Subscribe([&] { ++prepared; });
  TeamData bot1;
  bot1.PlayerId = 77;
  scene->PrepareForMatch(TeamData(), bot1, TeamData());
  engine::Ref<GameFieldBehaviour> first = scene->GameField();
  scene->PrepareForMatch(TeamData(), TeamData(), TeamData());
  EXPECT_TRUE(first->IsDestroyRequested());
  EXPECT_NE(scene->GameField(), first.Get());
  EXPECT_EQ(prepared, 2);
  ASSERT_NE(scene->Match(), nullptr);
  EXPECT_EQ(scene->Match()->GameField(), scene->GameField());
  EXPECT_EQ(PlayerData::LastMatchedPlayerId(), 0) << "the second lineup's bot 1";
  run.sim.StepFrames(1);
  EXPECT_FALSE(first);
}

TEST_F(SceneControllerTest, ObstaclesComeFromTheSecondLevelOnInListOrderAndSkipThoseMetInTheWorldLater) {
  for (const char* id : {"o1", "o2", "o3"}) scene->Obstacles.push_back(Obstacle(id));
  PlayerData::SetLevel(1);
  EXPECT_EQ(PreparedObstacle(), "none");
  EXPECT_EQ(PlayerData::ObstacleIndex(), 0);

  PlayerData::SetLevel(2);
  EXPECT_EQ(PreparedObstacle(), "o1");
  EXPECT_EQ(scene->Obstacle()->Parent(), scene->GameField()->ObstacleRoot());
  EXPECT_EQ(scene->Obstacle()->GetTransform().Position(), engine::Vector3(0.0f, 0.0f, 50.0f));
  PlayerData::SetLevel(3);
  EXPECT_EQ(PreparedObstacle(), "o2");
  EXPECT_EQ(PlayerData::ObstacleIndex(), 2);

  PlayerData::SetLevel(4);
  EXPECT_EQ(PreparedObstacle(), "o3");
  EXPECT_EQ(PlayerData::ObstacleIndex(), 0) << "a full pass starts the count again";
  std::vector<std::string> expected{"o1", "o2", "o3"};
  Game::Scripts::Helpers::CollectionUtility::Shuffle(expected, 4);
  std::vector<std::string> order;
  for (const IdentifiedTemplate& obstacle : scene->Obstacles) order.push_back(obstacle.Id);
  EXPECT_EQ(order, expected) << "reshuffled by the level";

  PlayerData::SetLevel(5);  // k = 3: the second pass skips what the world has met
  PlayerData::LastObstacleIds().Add(order[0]);
  PlayerData::LastObstacleIds().Add(order[1]);
  EXPECT_EQ(PreparedObstacle(), order[2]);
  PlayerData::LastObstacleIds().Add(order[2]);
  EXPECT_NE(PreparedObstacle(), "none") << "with every obstacle met one still comes";
}

}  // namespace
