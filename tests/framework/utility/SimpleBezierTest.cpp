/*
 * Checks a quadratic Bezier curve that starts at ip, is pulled towards cp and ends at tp.
 */
#include <gtest/gtest.h>

#include "framework/utility/SimpleBezier.h"

namespace {

using engine::Vector3;
using Game::Scripts::Utility::SimpleBezier::GetPoint;

TEST(SimpleBezierTest, RunsFromTheStartThroughTheControlPointToTheTargetAndStopsAtTheEnds) {
  const Vector3 ip(0.0f, 0.0f, 0.0f);
  const Vector3 cp(4.0f, 8.0f, 0.0f);
  const Vector3 tp(8.0f, 0.0f, 12.0f);
  // At t 0.25 the weights are 0.75 squared, 2 * 0.25 * 0.75 and 0.25 squared. A t outside 0 to 1
  // gives the nearer end.
  const struct {
    float t;
    Vector3 expected;
  } cases[] = {
      {0.0f, ip},
      {1.0f, tp},
      {0.5f, 0.25f * ip + 0.5f * cp + 0.25f * tp},
      {0.25f, 0.5625f * ip + 0.375f * cp + 0.0625f * tp},
      {-1.0f, ip},
      {2.0f, tp},
  };
  for (const auto& c : cases) {
    const Vector3 point = GetPoint(ip, cp, tp, c.t);
    for (int axis = 0; axis < 3; ++axis) EXPECT_FLOAT_EQ(point[axis], c.expected[axis]) << "t " << c.t;
  }
}

}  // namespace
