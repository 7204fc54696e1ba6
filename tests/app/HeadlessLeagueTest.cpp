#include <gtest/gtest.h>

#include <string>

#include "tests/support/LoopbackBackend.h"
#include "tests/support/OnlineRun.h"

namespace {

using testing_support::LoopbackBackend;

// The handshake's boards reach the scene's league client, which fetches their rankings a step later.
TEST(HeadlessLeagueTest, AnOnlineRunTakesTheHandshakesBoardsAndFetchesTheirRankings) {
  testing_support::OnlineRun run;
  run.OfferLeagueBoards();
  const testing_support::OnlineRun::Result result = run.Run("zintar-headless", "--matches 1");
  EXPECT_EQ(result.exitCode, 0) << result.output;
  const auto rankings = run.backend.RequestsTo(LoopbackBackend::kRankingListPath);
  ASSERT_FALSE(rankings.empty()) << result.output;
  EXPECT_EQ(rankings.front().fields.back().second, "14,13,12");
}

}  // namespace
