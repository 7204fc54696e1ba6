#include <gtest/gtest.h>

#include <string>

#include "tests/support/LoopbackBackend.h"
#include "tests/support/OnlineRun.h"

namespace {

using testing_support::LoopbackBackend;

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Two league rewards of different ranks: the scripted player confirms each popup on the main menu, and a second
// run on the same save, handed the same rewards again, pays nothing.
TEST(HeadlessRewardsTest, TheHandshakesRewardsArePaidOnceEachAndNotAgainInTheNextRun) {
  testing_support::OnlineRun run;
  engine::json::Object reply = LoopbackBackend::DefaultHandshakeReply();
  reply.Set("rewards", R"([{"sourceType":1,"sourceId":5,"reward":"{\"mode\":2,\"rank\":1,\"soft\":300}"},)"
                       R"({"sourceType":1,"sourceId":6,"reward":"{\"mode\":2,\"rank\":2,\"soft\":200}"}])");
  run.backend.AddPath(LoopbackBackend::kInitializePath, std::move(reply));

  const auto first = run.Run("zintar-headless", "--matches 2 --seed 3 --log-level info");
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_EQ(Count(first.output, "Paying the reward 1:5: 300 coins"), 1u) << first.output;
  EXPECT_EQ(Count(first.output, "Paying the reward 1:6: 200 coins"), 1u) << first.output;

  const auto second = run.Run("zintar-headless", "--matches 1 --seed 3 --log-level info");
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_EQ(Count(second.output, "Paying the reward"), 0u) << second.output;
  // The handshake's list reaches the rewards twice, through the leagues and the rewards' own start.
  EXPECT_GE(Count(second.output, "The reward 1:5 was taken already"), 1u) << second.output;
  EXPECT_GE(Count(second.output, "The reward 1:6 was taken already"), 1u) << second.output;
}

}  // namespace
