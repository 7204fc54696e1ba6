#include <gtest/gtest.h>

#include <string>

#include "services/QelGmReporting.h"
#include "tests/support/OnlineRun.h"

namespace {

using Qelvane::Plugins::QelGameMaster::QelGmReporting;

// Where the install came from is the backend's to keep: the first launch reports it, and its saved success keeps
// the next launch of the same installation from sending it again, while every launch still shakes hands.
TEST(HeadlessReportsTest, TheAttributeReportIsSentOncePerInstallationNotAgainOnTheNextLaunch) {
  testing_support::OnlineRun run;
  for (int launch = 1; launch <= 2; ++launch) {
    const testing_support::OnlineRun::Result result = run.Run("zintar-headless", "--seconds 60");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(run.backend.RequestsTo(testing_support::LoopbackBackend::kInitializePath).size(),
              static_cast<size_t>(launch));
  }
  const auto reports = run.backend.RequestsTo(QelGmReporting::kUpdatePlayerAttributesPath);
  ASSERT_EQ(reports.size(), 1u);
  ASSERT_EQ(reports.front().fields.size(), 2u) << "an organic install: the player id and the attribution id";
  EXPECT_EQ(reports.front().fields[0].first, "playerId");
  EXPECT_EQ(reports.front().fields[0].second, "9007199254740993");
  EXPECT_EQ(reports.front().fields[1].first, "adjustId");
  EXPECT_FALSE(reports.front().fields[1].second.empty());
}

}  // namespace
