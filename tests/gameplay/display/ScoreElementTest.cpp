/*
 * Plays whole turns and checks that a team's score row lights one pip per goal of that team. Rows
 * are bound to a team before the match starts, then a chosen shooter scores while the others miss,
 * and the pips are read back once the turn has ended.
 */
#include "gameplay/display/ScoreElement.h"

#include <vector>

#include "gameplay/players/PlayerBehaviour.h"
#include "tests/gameplay/display/DisplayTestScene.h"

namespace display_test {
namespace {

using Game::Zintar::Scripts::Views::Elements::ScoreElement;

class ScoreElementTest : public DisplayTest {
 protected:
  static std::vector<bool> Lit(const ScoreElement& row) {
    std::vector<bool> lit;
    for (const auto& pip : row.Pips) lit.push_back(pip->ActiveSelf());
    return lit;
  }
  /// Placement index scorer shoots into the goal, the others wide; then the turn ends.
  void Turn(int scorer) {
    // The count is taken before time moves on, so the wait ends with this turn and not with an
    // earlier one.
    const size_t before = Count("end of turn");
    for (int i = 0; i < 3; ++i) Shooter(i).Shoot(i == scorer ? kInGoal[i] : kWide[i]);
    ASSERT_TRUE(StepUntil([&] { return Count("end of turn") > before; }, 8.0));
  }
};

TEST_F(ScoreElementTest, EachGoalOfTheRowsTeamLightsTheNextPipUntilThePipsRunOut) {
  PrepareMatch();
  ScoreElement& row = Spawn<ScoreElement>(*pieces.ScoreRow);
  // Three pips against four goals: the fourth finds no pip left and must leave the row as it is.
  row.Pips.resize(3);
  row.Set(Shooter(0).Data());
  ScoreElement& other = Spawn<ScoreElement>(*pieces.ScoreRow);
  other.Set(Shooter(1).Data());
  StartMatch();
  EXPECT_EQ(Lit(row), (std::vector<bool>{false, false, false}));

  const std::vector<std::vector<bool>> expected{
      {true, false, false}, {true, true, false}, {true, true, true}, {true, true, true}};
  for (size_t goal = 0; goal < expected.size(); ++goal) {
    SCOPED_TRACE(goal + 1);
    Turn(0);
    EXPECT_EQ(Lit(row), expected[goal]);
  }
  // This row keeps the template's five pips, all dark after four goals by the first team.
  EXPECT_EQ(Lit(other), (std::vector<bool>(5, false))) << "another team's goals light none of its row";
  Turn(1);
  EXPECT_EQ(Lit(other), (std::vector<bool>{true, false, false, false, false}));
  EXPECT_EQ(Lit(row), (std::vector<bool>{true, true, true}));
}

TEST_F(ScoreElementTest, SwitchingTheRowOnHidesEveryPip) {
  PrepareMatch();
  ScoreElement& row = Spawn<ScoreElement>(*pieces.ScoreRow);
  row.Set(Shooter(1).Data());
  StartMatch();
  Turn(1);
  ASSERT_TRUE(row.Pips.front()->ActiveSelf());
  // Off and on again with one pip lit, so the cleared row must come from the switch-on.
  row.GetGameObject().SetActive(false);
  row.GetGameObject().SetActive(true);
  EXPECT_EQ(Lit(row), (std::vector<bool>(5, false)));
}

}  // namespace
}  // namespace display_test
