#include "engine/net/WallClockPacer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "engine/net/HttpClient.h"
#include "engine/net/HttpForm.h"
#include "tests/support/LoopbackBackend.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using testing_support::LoopbackBackend;
using Wall = std::chrono::steady_clock;

constexpr double kFrame = testing_support::SimulatedEngine::kFrameSeconds;

class WallClockPacerTest : public ::testing::Test {
 protected:
  double WallSecondsSince(Wall::time_point start) const {
    return std::chrono::duration<double>(Wall::now() - start).count();
  }

  LoopbackBackend backend;
  testing_support::SimulatedEngine sim;
  engine::HttpClient client{sim.engine, engine::HttpClientDesc{.baseUrl = backend.BaseUrl()}};
  engine::WallClockPacer pacer{sim.clock, client};
};

TEST_F(WallClockPacerTest, WhileARequestIsInFlightTheVirtualClockNeverRunsAheadOfTheWallClock) {
  backend.AnswerLate(LoopbackBackend::kInitializePath, 400);
  std::optional<int> status;
  client.Post(LoopbackBackend::kInitializePath, engine::HttpForm(),
              [&](const engine::HttpResult& result) { status = result.status; });
  const Wall::time_point wallStart = Wall::now();
  const double virtualStart = sim.clock.RealSeconds();
  int frames = 0;
  while (!status && frames < 600) {
    pacer.Advance(kFrame);
    sim.engine.Frame();
    ++frames;
    EXPECT_LE(sim.clock.RealSeconds() - virtualStart, WallSecondsSince(wallStart) + 1e-6) << "frame " << frames;
  }
  ASSERT_EQ(status, 200);
  EXPECT_GE(sim.clock.RealSeconds() - virtualStart, 0.35) << "the late reply came in virtual time too";
  EXPECT_LE(sim.clock.RealSeconds() - virtualStart, 2.0) << "a paced clock is not slowed beyond the wall";
}

// A request that failed before it was sent waits for no reply: the clock is not held to the wall for it.
TEST(WallClockPacerUnsentTest, ARequestThatWasNeverSentDoesNotHoldTheClock) {
  testing_support::SimulatedEngine sim;
  engine::HttpClient client{sim.engine, engine::HttpClientDesc{}};
  engine::WallClockPacer pacer{sim.clock, client};
  client.Post(LoopbackBackend::kInitializePath, engine::HttpForm(), [](const engine::HttpResult&) {});
  ASSERT_TRUE(client.HasRequestsInFlight());
  EXPECT_FALSE(client.HasRequestsOnTheWire());
  const Wall::time_point wallStart = Wall::now();
  const double virtualStart = sim.clock.RealSeconds();
  // No frame runs, so the failure stays undelivered while a minute of virtual time passes.
  for (int frame = 0; frame < 3600; ++frame) pacer.Advance(kFrame);
  EXPECT_TRUE(client.HasRequestsInFlight());
  EXPECT_NEAR(sim.clock.RealSeconds() - virtualStart, 60.0, 1e-6);
  EXPECT_LT(std::chrono::duration<double>(Wall::now() - wallStart).count(), 30.0) << "the clock was held to the wall";
}

}  // namespace
