/*
 * Checks the arithmetic that turns a ball position and an aim point into a curved shot.
 * GetControlPoint places the bend of the curve, and GeneratePath then fixes the heights of the
 * control and end points relative to the start. Tables of worked cases cover each limit at its
 * built-in value, and separate tests change the limits in the configuration and chain both
 * functions for a straight shot.
 */
#include "gameplay/shot/ShootingUtility.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>

#include "core/config/GameConfig.h"
#include "gameplay/shot/ShootPath.h"

namespace {

using engine::Vector3;
using Game::Zintar::Scripts::Behaviours::ShootPath;
namespace ShootingUtility = Game::Zintar::Scripts::Utility::ShootingUtility;

constexpr float kTolerance = 1e-4f;

void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance);
  EXPECT_NEAR(actual.y, expected.y, kTolerance);
  EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

// One call of GetControlPoint and its expected result. The height above the start is 0.55 of the
// rise plus elevation times the rise: a rise of 10 with elevation 1 gives 5.5 + 10 = 15.5. A
// height under minElevation becomes minElevation, even when that exceeds the maximum; otherwise it
// is cut to the maximum.
struct ControlCase {
  std::string name;
  Vector3 start;
  Vector3 end;
  float minElevation;
  float elevation;
  float curve;
  Vector3 control;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ControlCase; failures then print the case name instead of raw bytes.
void PrintTo(const ControlCase& c, std::ostream* out) { *out << c.name; }

class ControlPointTest : public ::testing::TestWithParam<ControlCase> {};

// Sideways, curve times the x distance is added to the straight line and cut to 13 either way.
// From x = 0 to 20 with curve 1, the line is at 11 and the offset of 20 becomes 13, giving 24.
TEST_P(ControlPointTest, LiesFiftyFivePercentAlongWithinTheHeightAndSidewaysLimits) {
  const ControlCase& c = GetParam();
  ExpectNear(ShootingUtility::GetControlPoint(c.start, c.end, c.minElevation, c.elevation, c.curve), c.control);
}

// Built-in ControlPointMaxY is 30; sideways the point stays within 13 of the straight line.
INSTANTIATE_TEST_SUITE_P(
    WorkedNumbers, ControlPointTest,
    ::testing::Values(
        ControlCase{"LevelTargetNoFactorsIsOnTheStraightLine", {0, 0.11f, 0}, {2, 0.11f, 20}, 0, 0, 0,
                    {1.1f, 0.11f, 11}},
        ControlCase{"StageMinimumLiftsAStraightShot", {0, 0.11f, 0}, {0, 0.11f, 20}, 2, 0, 0, {0, 2.11f, 11}},
        ControlCase{"ElevationOfTenAboveGivesFifteenAndAHalf", {0, 1, 0}, {0, 11, 20}, 0, 1, 0, {0, 16.5f, 11}},
        ControlCase{"ElevationOfTwentyFiveAboveIsCutToThirty", {0, 1, 0}, {0, 26, 20}, 0, 1, 0, {0, 31, 11}},
        ControlCase{"StageMinimumAboveTheMaximumWinsForAPointBelowIt", {0, 1, 0}, {0, 1, 20}, 35, 0, 0,
                    {0, 36, 11}},
        ControlCase{"PointAboveBothBoundsTakesTheMaximum", {0, 1, 0}, {0, 26, 20}, 35, 1, 0, {0, 31, 11}},
        ControlCase{"TargetBelowTheBallTakesTheStageMinimum", {0, 5, 0}, {0, 1, 20}, 0.5f, 1, 0, {0, 5.5f, 11}},
        ControlCase{"CurveOfTwentySidewaysIsCutToThirteen", {0, 0, 0}, {20, 0, 20}, 0, 0, 1, {24, 0, 11}},
        ControlCase{"CurveOfEightSidewaysStaysEight", {0, 0, 0}, {8, 0, 20}, 0, 0, 1, {12.4f, 0, 11}},
        ControlCase{"CurveToTheLeftIsCutOnTheLeft", {1, 0, 0}, {-19, 0, 20}, 0, 0, 1, {-23, 0, 11}},
        ControlCase{"DepthIsOnTheStraightLineFromAnyStart", {0, 0, 4}, {0, 0, 24}, 0, 0, 0, {0, 0, 15}}),
    [](const ::testing::TestParamInfo<ControlCase>& info) { return info.param.name; });

// Control and end have separate expected values because GeneratePath may change their heights; the
// start must come back as given.
struct PathCase {
  std::string name;
  Vector3 start;
  Vector3 control;
  Vector3 end;
  Vector3 expectedControl;
  Vector3 expectedEnd;
};

void PrintTo(const PathCase& c, std::ostream* out) { *out << c.name; }

class GeneratePathTest : public ::testing::TestWithParam<PathCase> {};

// The control height is at least the start's, and the end height is kept between the start's and
// 25 above it: from 2, a target at 40 ends at 27 and one at 0.5 ends at 2. In these cases x and z
// are untouched.
TEST_P(GeneratePathTest, RaisesTheControlPointAndLimitsTheEndHeight) {
  const PathCase& c = GetParam();
  const ShootPath path = ShootingUtility::GeneratePath(c.start, c.control, c.end);
  ExpectNear(path.Start(), c.start);
  ExpectNear(path.Control(), c.expectedControl);
  ExpectNear(path.End(), c.expectedEnd);
}

// Built-in ShootMaxY is 25.
INSTANTIATE_TEST_SUITE_P(
    WorkedNumbers, GeneratePathTest,
    ::testing::Values(
        PathCase{"FlatPathIsKept", {0, 0.11f, 0}, {0, 0.11f, 11}, {0, 0.11f, 20}, {0, 0.11f, 11}, {0, 0.11f, 20}},
        PathCase{"ControlBelowTheBallIsRaisedToIt", {0, 2, 0}, {3, 1, 11}, {5, 3, 20}, {3, 2, 11}, {5, 3, 20}},
        PathCase{"TargetBelowTheBallEndsAtTheBallsHeight", {0, 2, 0}, {0, 2, 11}, {4, 0.5f, 20}, {0, 2, 11},
                 {4, 2, 20}},
        PathCase{"TargetHigherThanTheLimitEndsTwentyFiveAbove", {1, 2, 0}, {1, 20, 11}, {-3, 40, 20}, {1, 20, 11},
                 {-3, 27, 20}}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return info.param.name; });

TEST(ShootingUtilityTest, TheLimitsFollowTheConfiguration) {
  auto& config = Game::Scripts::Models::GameConfig::Instance();
  // The configuration is a shared instance, so the old limits are kept here and put back at the
  // end; otherwise later tests in the same process would run with 5 and 3. The checks between are
  // EXPECT, not ASSERT, so a failed one doesn't skip the restore.
  const float controlPointMaxY = std::exchange(config.ControlPointMaxY, 5.0f);
  const float shootMaxY = std::exchange(config.ShootMaxY, 3.0f);
  const Vector3 start(0, 1, 0);
  const Vector3 target(0, 11, 20);
  const Vector3 control = ShootingUtility::GetControlPoint(start, target, 0, 1, 0);
  // The unlimited height of 15.5 is cut to 5 above the start at 1; below, the target at 11 is cut
  // to 1 + 3 = 4.
  EXPECT_FLOAT_EQ(control.y, 6.0f);
  EXPECT_FLOAT_EQ(ShootingUtility::GeneratePath(start, control, target).End().y, 4.0f);
  config.ControlPointMaxY = controlPointMaxY;
  config.ShootMaxY = shootMaxY;
}

TEST(ShootingUtilityTest, AStraightFlatShotIsALineAtTheBallsHeight) {
  const Vector3 ball(1, 0.11f, 0);
  const Vector3 target(-2, 0.11f, 20);
  const ShootPath path = ShootingUtility::GeneratePath(ball, ShootingUtility::GetControlPoint(ball, target, 0, 0, 0),
                                                       target);
  const Vector3 direction = glm::normalize(target - ball);
  const Vector3 towardsControl = glm::normalize(path.Control() - ball);
  // Unit vectors have a dot product of 1 only when they point the same way, so the control point,
  // here (-0.65, 0.11, 11), lies on the line to the target.
  EXPECT_NEAR(glm::dot(direction, towardsControl), 1.0f, 1e-6f);
  EXPECT_FLOAT_EQ(path.Control().y, 0.11f);
  EXPECT_FLOAT_EQ(path.End().y, 0.11f);
}

}  // namespace
