/*
 * Prepares matches on plain named fields and obstacles and checks which ones the scene controller
 * picks from the world, level and saved history. A field is chosen by the world number from the
 * list without the previous world's field; an obstacle is chosen by the level. Shuffles reorder
 * the controller's own lists, seeded by the level, so tests can repeat them on a copy. PlayerData
 * holds the shared progress, so it has to be set before a preparation reads it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/models/PlayerData.h"
#include "core/models/TeamData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/Light.h"
#include "flow/MatchController.h"
#include "flow/SceneController.h"
#include "framework/utility/CollectionUtility.h"
#include "framework/utility/ObservableList.h"
#include "gameplay/field/GameFieldBehaviour.h"
#include "tests/support/BareFields.h"
#include "tests/support/ProbeComponent.h"
#include "tests/support/PlayerDataRun.h"

namespace {

using Game::Scripts::Behaviours::Field::GameFieldBehaviour;
using Game::Scripts::Controllers::IdentifiedTemplate;
using Game::Scripts::Controllers::SceneController;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::Models::TeamData;

// Brings up a run and gives the scene controller five fields and no obstacles; tests that need
// obstacles install the lists again.
class SceneControllerTest : public ::testing::Test {
 protected:
  SceneControllerTest() {
    run.BringUp();
    // Once the game is up, so that the hub's own first match is not built on these fields.
    run.sim.StepSeconds(0.05);
    scene = engine::GameObject::Create("SceneController")->AddComponent<SceneController>();
    testing_support::InstallBareFields(*scene, {"f1", "f2", "f3", "f4", "f5"});
  }

  /// The id of the field the next preparation builds.
  std::string PreparedField() {
    scene->PrepareForMatch(TeamData(), TeamData(), TeamData());
    // The field that was replaced is only marked for destruction until a frame has run, so the
    // frame clears it before the next preparation.
    run.sim.StepFrames(1);
    return scene->GameField()->GetGameObject().Name();
  }

  std::string PreparedObstacle() {
    PreparedField();
    return scene->Obstacle() != nullptr ? scene->Obstacle()->Name() : "none";
  }

  std::vector<std::string> probeLog;  // outlives the engine, whose shutdown still reports to it
  testing_support::PlayerDataRun run;
  SceneController* scene = nullptr;
};

TEST_F(SceneControllerTest, TheFieldOfAWorldNeverRepeatsThePreviousWorldsField) {
  struct Case {
    int world;
    const char* lastWorldId;
    const char* field;
  };
  // The pick is entry (world - 1) mod n among the n fields that are not the last one. World 2
  // after f1 chooses from f2, f3, f4, f5, and 1 mod 4 gives f3; world 7 after f2 chooses from f1,
  // f3, f4, f5, and 6 mod 4 = 2 gives f4.
  for (const Case& c : {Case{1, "", "f1"}, Case{2, "f1", "f3"}, Case{3, "f3", "f4"}, Case{7, "f2", "f4"}}) {
    PlayerData::SetWorld(c.world);
    PlayerData::SetLastWorldId(c.lastWorldId);
    EXPECT_EQ(PreparedField(), c.field) << "world " << c.world;
    EXPECT_EQ(PreparedField(), c.field) << "every match of a world";
  }
}

TEST_F(SceneControllerTest, AFieldListOfOneThatWasThePreviousWorldsStillGivesAField) {
  // Leaving out the previous field would empty the list here, so that rule yields and f1 is used
  // again.
  scene->Fields.resize(1);
  PlayerData::SetWorld(2);
  PlayerData::SetLastWorldId("f1");
  EXPECT_EQ(PreparedField(), "f1");
}

TEST_F(SceneControllerTest, EachPreparationReplacesTheFieldAndAnnouncesTheMatch) {
  int prepared = 0;
  auto token = scene->MatchPrepared().Subscribe([&] { ++prepared; });
  TeamData bot1;
  // The id 77 must not survive the second preparation, whose bot 1 has the default id 0.
  bot1.PlayerId = 77;
  scene->PrepareForMatch(TeamData(), bot1, TeamData());
  // The reference follows the object's life: it can still be read after the second preparation,
  // when destruction is only requested, and turns false once a frame has run.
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
  testing_support::InstallBareFields(*scene, {"f1", "f2", "f3", "f4", "f5"}, {"o1", "o2", "o3"});
  PlayerData::SetLevel(1);
  EXPECT_EQ(PreparedObstacle(), "none");
  EXPECT_EQ(PlayerData::ObstacleIndex(), 0);

  // The first pass takes entry level - 2, so levels 2, 3 and 4 give o1, o2 and o3. Each placement
  // moves the saved index on by one, and level 1 leaves it at 0.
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
  // The same helper with the same seed, level 4, gives the order the controller must have produced
  // when the third placement completed the pass.
  Game::Scripts::Helpers::CollectionUtility::Shuffle(expected, 4);
  std::vector<std::string> order;
  for (const IdentifiedTemplate& obstacle : scene->Obstacles) order.push_back(obstacle.Id);
  EXPECT_EQ(order, expected) << "reshuffled by the level";

  PlayerData::SetLevel(5);  // k = 3: the second pass skips what the world has met
  PlayerData::LastObstacleIds().Add(order[0]);
  // Only order[2] is left as a candidate, so any index modulo one selects it.
  PlayerData::LastObstacleIds().Add(order[1]);
  EXPECT_EQ(PreparedObstacle(), order[2]);
  PlayerData::LastObstacleIds().Add(order[2]);
  EXPECT_NE(PreparedObstacle(), "none") << "with every obstacle met one still comes";
}

}  // namespace

namespace {

using Game::Scripts::Helpers::CollectionUtility::Shuffle;

TEST_F(SceneControllerTest, TheWorldsRunThroughTheFiveFieldsAndAReshuffleByLevelStartsEachNewRound) {
  // What the booking does as each world is completed: the world's field becomes the last one, the world moves on,
  // and once the worlds have been through every field the order is reshuffled.
  PlayerData::SetLevel(12);
  std::vector<std::string> order{"f1", "f2", "f3", "f4", "f5"};
  std::vector<std::string> played;
  for (int world = 1; world <= 8; ++world) {
    PlayerData::SetWorld(world);
    // In this loop the condition holds only for world 6, as 6 mod 5 = 1; world 1 is excluded by
    // the second half. The shuffle comes before the preparation, so world 6 already picks from the
    // new order.
    if (world % scene->FieldCount() == 1 && world > scene->FieldCount()) {
      scene->ShuffleFields();
      Shuffle(order, 12);
    }
    played.push_back(PreparedField());
    PlayerData::SetLastWorldId(played.back());
  }
  // After the reshuffle, world w picks entry (w - 1) mod 4 of the new order without the previous world's field.
  std::vector<std::string> expected{"f1", "f3", "f4", "f5", "f1"};
  for (int world = 6; world <= 8; ++world) {
    std::vector<std::string> candidates = order;
    std::erase(candidates, expected.back());
    expected.push_back(candidates[(world - 1) % 4]);
  }
  EXPECT_EQ(played, expected);

  std::vector<std::string> shuffled;
  for (const IdentifiedTemplate& field : scene->Fields) shuffled.push_back(field.Id);
  EXPECT_EQ(shuffled, order) << "the field list itself is reordered";
  EXPECT_NE(shuffled, (std::vector<std::string>{"f1", "f2", "f3", "f4", "f5"})) << "level 12 moves the fields";
}

TEST_F(SceneControllerTest, TheSameLevelAlwaysShufflesTheFieldsTheSameWay) {
  auto shuffledAt = [&](int level) {
    // Shuffling works in place, so the list is put back to its starting order; otherwise a second
    // call would shuffle an already shuffled list.
    testing_support::InstallBareFields(*scene, {"f1", "f2", "f3", "f4", "f5"});
    PlayerData::SetLevel(level);
    scene->ShuffleFields();
    std::vector<std::string> ids;
    for (const IdentifiedTemplate& field : scene->Fields) ids.push_back(field.Id);
    return ids;
  };
  EXPECT_EQ(shuffledAt(7), shuffledAt(7));
  EXPECT_NE(shuffledAt(7), shuffledAt(8));
}

TEST_F(SceneControllerTest, ASavedIndexPastTheObstacleListStartsTheCycleAgain) {
  testing_support::InstallBareFields(*scene, {"f1"}, {"o1", "o2", "o3"});
  PlayerData::SetLevel(2);
  // Index 7 lies past the three obstacles. It is reset to 0 and not moved on, and level 2 still
  // picks entry 0.
  PlayerData::SetObstacleIndex(7);
  EXPECT_EQ(PreparedObstacle(), "o1");
  EXPECT_EQ(PlayerData::ObstacleIndex(), 0);
}

TEST_F(SceneControllerTest, TheSunsShadowsAreSoftOrNone) {
  EXPECT_FALSE(scene->LightShadowsEnabled()) << "no light in the scene";
  scene->SetLightShadowsEnabled(true);  // nothing to switch, nothing breaks

  auto* fieldSun = engine::GameObject::Create("FieldSun")->AddComponent<engine::Light>();
  auto* sun = engine::GameObject::Create("Sun")->AddComponent<engine::Light>(
      engine::LightDesc{.shadows = engine::LightShadows::Hard});
  // The field's light answers here, and it has no shadows; the hard shadows of the other light do
  // not count until that light is assigned as DirectionalLight.
  EXPECT_FALSE(scene->LightShadowsEnabled()) << "without an authored sun, the light the scene is lit by";
  scene->DirectionalLight = sun;
  EXPECT_TRUE(scene->LightShadowsEnabled()) << "hard shadows are shadows too";
  scene->SetLightShadowsEnabled(false);
  EXPECT_EQ(sun->Shadows(), engine::LightShadows::None);
  EXPECT_FALSE(scene->LightShadowsEnabled());
  scene->SetLightShadowsEnabled(true);
  // Switching on writes soft shadows whatever the light had before: this one started out hard. The
  // field's light is left untouched throughout.
  EXPECT_EQ(sun->Shadows(), engine::LightShadows::Soft);
  EXPECT_EQ(fieldSun->Shadows(), engine::LightShadows::None);
}

TEST_F(SceneControllerTest, ResettingTheFieldTakesItDownAndBackUp) {
  PreparedField();
  GameFieldBehaviour* field = scene->GameField();
  field->GetGameObject().AddComponent<testing_support::ProbeComponent>("field", probeLog);
  // Adding the probe may log its own start-up, so the log is emptied to leave only what the reset
  // causes.
  probeLog.clear();
  scene->ResetField();
  EXPECT_EQ(probeLog, (std::vector<std::string>{"field.OnDisable", "field.OnEnable"}));
  EXPECT_TRUE(field->GetGameObject().ActiveSelf());
  EXPECT_EQ(scene->GameField(), field) << "the same field, not a new one";
}

/// A run whose save holds these values, read as loaded, preparing a match on five fields and three obstacles.
class SceneControllerSavedValuesTest : public ::testing::Test {
 protected:
  // The values go into the store before the run is brought up, because that is when they are
  // loaded. The helper returns void because a gtest ASSERT can only be used in such a function.
  void PrepareWithSaved(int32_t world, int32_t level, int32_t obstacleIndex) {
    run.store->SetInt("World", world);
    run.store->SetInt("Level", level);
    run.store->SetInt("ObstacleIndex", obstacleIndex);
    run.BringUp();
    scene = engine::GameObject::Create("SceneController")->AddComponent<SceneController>();
    testing_support::InstallBareFields(*scene, {"f1", "f2", "f3", "f4", "f5"}, {"o1", "o2", "o3"});
    scene->PrepareForMatch(TeamData(), TeamData(), TeamData());
    ASSERT_NE(scene->GameField(), nullptr);
  }

  testing_support::PlayerDataRun run;
  SceneController* scene = nullptr;
};

TEST_F(SceneControllerSavedValuesTest, TheLowestSavedWorldAndTheHighestLevelAndIndexDoNotOverflow) {
  // World - 1 is -2147483649, which does not fit 32 bits; its remainder by 5, taken as
  // non-negative, is 1 and gives f2. Level - 2 is 2147483645, whose remainder by 3 is 2 and gives
  // o3.
  PrepareWithSaved(INT32_MIN, INT32_MAX, INT32_MAX);
  EXPECT_EQ(scene->GameField()->GetGameObject().Name(), "f2") << "(World - 1) mod 5 without overflow";
  EXPECT_EQ(PlayerData::World(), INT32_MIN) << "the saved world stays as loaded";
  ASSERT_NE(scene->Obstacle(), nullptr);
  EXPECT_EQ(scene->Obstacle()->Name(), "o3") << "(Level - 2) mod 3 without overflow";
  EXPECT_EQ(PlayerData::ObstacleIndex(), 0) << "an index at the top starts the cycle again";
}

TEST_F(SceneControllerSavedValuesTest, TheHighestSavedWorldAndTheLowestLevelGiveAFieldAndNoObstacle) {
  // World - 1 is 2147483646, with remainder 1 by 5, so f2 again. Level - 2 would fall below the
  // 32-bit range, but a level under 2 places no obstacle.
  PrepareWithSaved(INT32_MAX, INT32_MIN, 0);
  EXPECT_EQ(scene->GameField()->GetGameObject().Name(), "f2");
  EXPECT_EQ(PlayerData::Level(), INT32_MIN);
  EXPECT_EQ(scene->Obstacle(), nullptr) << "a level below the threshold places none";
}

}  // namespace
