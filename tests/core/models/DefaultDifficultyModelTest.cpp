/*
 * Checks the difficulty computed from the player's level and wins. The model reads PlayerData at
 * each Calculate, so one instance serves every row. Stored values are seeded before BringUp, which
 * loads them.
 */
#include <gtest/gtest.h>

#include "core/models/DefaultDifficultyModel.h"
#include "core/models/PlayerData.h"
#include "tests/support/PlayerDataRun.h"

namespace {

using Game::Scripts::Models::DefaultDifficultyModel;
using Game::Scripts::Models::PlayerData;

struct DifficultyCase {
  int level;
  int wins;
  float expected;
};

TEST(DefaultDifficultyModelTest, HalfTheLevelPlusFivePerWinPastLevelThreeWithinZeroToHundred) {
  testing_support::PlayerDataRun run;
  run.store->SetInt("World", 60);  // eight wins needed: none of the rows below rolls the world
  run.BringUp();
  DefaultDifficultyModel model;
  // Level 4 with 2 wins gives 2 + 10 = 12, while level 3 with 2 wins stays at 1.5 because wins do
  // not count yet. Level 150 with 5 wins reaches 75 + 25 = 100 exactly.
  for (DifficultyCase c : {DifficultyCase{1, 0, 0.5f}, DifficultyCase{3, 2, 1.5f}, DifficultyCase{4, 2, 12.0f},
                           DifficultyCase{10, 3, 20.0f}, DifficultyCase{150, 0, 75.0f}, DifficultyCase{150, 5, 100.0f},
                           DifficultyCase{200, 0, 100.0f}, DifficultyCase{4, 0, 2.0f}, DifficultyCase{2, 7, 1.0f}}) {
    PlayerData::SetLevel(c.level);
    PlayerData::SetWinCountAtCurrentWorld(c.wins);
    EXPECT_FLOAT_EQ(model.Calculate(), c.expected) << "level " << c.level << ", wins " << c.wins;
  }
}

TEST(DefaultDifficultyModelTest, AHugeStoredWinCountStillGivesAtMostHundred) {
  testing_support::PlayerDataRun run;
  // Five per win makes 10,000,000,000, more than a 32-bit integer holds, so the sum has to be
  // formed in a wider type before it is capped.
  run.store->SetInt("WinCountAtCurrentWorld", 2'000'000'000);
  run.store->SetInt("Level", 5);
  run.BringUp();
  EXPECT_FLOAT_EQ(DefaultDifficultyModel().Calculate(), 100.0f);
}

}  // namespace
