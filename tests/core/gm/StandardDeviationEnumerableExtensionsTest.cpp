/*
 * Checks the filter that drops elements whose selected value lies more than k standard deviations
 * from the mean. The survivors keep their input order, and a distance of exactly k deviations
 * still counts as inside.
 */
#include "core/gm/StandardDeviationEnumerableExtensions.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

namespace Extensions = Qelvane::Plugins::QelGameMaster::StandardDeviationEnumerableExtensions;
using Floats = std::vector<float>;

double Identity(const float& value) { return value; }

TEST(StandardDeviationEnumerableExtensionsTest, KeepsInOrderWhatLiesWithinOneStandardDeviation) {
  struct Case {
    Floats samples;
    Floats kept;
  };
  // For {1, 100} the mean is 50.5 and the deviation 49.5, the same as each distance. A single
  // value has deviation 0 and distance 0, so it stays, and empty input gives empty output.
  const std::vector<Case> cases = {
      {{60, 60, 60, 10}, {60, 60, 60}},      // mean 47.5, deviation 21.65: the slow frame goes
      {{30, 30, 30}, {30, 30, 30}},          // equal values all stay
      {{1, 100}, {1, 100}},                  // both lie exactly one deviation off
      {{50, 10, 52, 90, 48}, {50, 52, 48}},  // both tails go, the order stays
      {{42}, {42}},
      {{}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Extensions::SkipOutliers<float>(c.samples, 1.0, Identity), c.kept);
}

TEST(StandardDeviationEnumerableExtensionsTest, JudgesElementsByTheSelectedValueAndWidensWithK) {
  using Frame = std::pair<std::string, double>;
  // Mean 15.75 and deviation about 8.26: d lies 14.25 away, outside one deviation but inside two
  // (16.5).
  const std::vector<Frame> frames = {{"a", 10}, {"b", 12}, {"c", 11}, {"d", 30}};
  auto byRate = [](const Frame& frame) { return frame.second; };
  EXPECT_EQ(Extensions::SkipOutliers<Frame>(frames, 1.0, byRate), (std::vector<Frame>{{"a", 10}, {"b", 12}, {"c", 11}}));
  EXPECT_EQ(Extensions::SkipOutliers<Frame>(frames, 2.0, byRate), frames);
}

}  // namespace
