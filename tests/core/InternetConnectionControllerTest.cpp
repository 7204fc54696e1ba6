/*
 * Checks how the connection controller turns polled reachability into events, a connected flag and
 * deferred actions. The fixture installs a fake reachability source that starts offline, and tests
 * change it and then step the simulated engine so that the poll notices. A value set before
 * Initialize is seen inside that call, while a later one waits for the next poll. Handlers append
 * to string lists, so the assertions cover order and repetition as well as content.
 */
#include "core/InternetConnectionController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/device/FixedReachability.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::NetworkReachability;
using Qelvane::Controllers::InternetConnectionController;
using Strings = std::vector<std::string>;

constexpr NetworkReachability kOffline = NetworkReachability::NotReachable;
constexpr NetworkReachability kCarrier = NetworkReachability::ReachableViaCarrierDataNetwork;
constexpr NetworkReachability kLocal = NetworkReachability::ReachableViaLocalAreaNetwork;

class InternetConnectionControllerTest : public ::testing::Test {
 protected:
  // The raw pointer is taken before the fake is moved into the device services, which own it from
  // then on. The tests use that pointer to change what the controller reads.
  InternetConnectionControllerTest() {
    auto fake = std::make_unique<engine::FixedReachability>(kOffline);
    reachability = fake.get();
    engine::DeviceServices services;
    services.reachability = std::move(fake);
    engine::Device::Install(std::move(services));
  }

  // Must run before Initialize when a test expects events from that call. The source event is
  // logged with the connection state before the change, the status event with the state after it.
  void Record() {
    sourceToken = InternetConnectionController::ConnectionSourceChanged().Subscribe(
        [this](bool before) { events.push_back(before ? "source(true)" : "source(false)"); });
    statusToken = InternetConnectionController::StatusChanged().Subscribe(
        [this](bool now) { events.push_back(now ? "status(true)" : "status(false)"); });
  }

  // The poll reads once a second of real time; a little more than that is sure to include one read.
  void Switch(NetworkReachability value) {
    reachability->Set(value);
    sim.StepSeconds(1.05);
  }

  // Both lists are declared ahead of the engine and the subscriptions, so they are destroyed after
  // them and outlive the handlers that write here.
  Strings events;
  Strings actions;
  testing_support::SimulatedEngine sim;
  engine::FixedReachability* reachability = nullptr;
  engine::Subscription sourceToken;
  engine::Subscription statusToken;
};

TEST_F(InternetConnectionControllerTest, EachChangeOfReachabilityRaisesItsEventsInOrder) {
  struct Step {
    NetworkReachability to;
    Strings events;
  };
  // Each row starts from the state the previous one left. Offline to local logs source(false), as
  // there was no connection before, then status(true); local to carrier logs source(true) alone,
  // because the connected state stays the same.
  const std::vector<Step> steps = {
      {kLocal, {"source(false)", "status(true)"}},
      {kCarrier, {"source(true)"}},  // another route: still connected
      {kCarrier, {}},
      {kOffline, {"source(true)", "status(false)"}},
      {kOffline, {}},
      {kCarrier, {"source(false)", "status(true)"}},
      {kLocal, {"source(true)"}},
  };
  Record();
  InternetConnectionController::Initialize();
  EXPECT_TRUE(events.empty()) << "offline at start: nothing changes";
  EXPECT_FALSE(InternetConnectionController::HasConnection());
  for (size_t i = 0; i < steps.size(); ++i) {
    // Cleared on each pass so the comparison sees this step's events alone; a repeated value must
    // leave the list empty.
    events.clear();
    Switch(steps[i].to);
    EXPECT_EQ(events, steps[i].events) << "step " << i;
    EXPECT_EQ(InternetConnectionController::InternetReachability(), steps[i].to) << "step " << i;
    EXPECT_EQ(InternetConnectionController::HasConnection(), steps[i].to != kOffline) << "step " << i;
  }
}

TEST_F(InternetConnectionControllerTest, ADeviceOnlineAtLaunchIsConnectedInsideInitialize) {
  // No engine step follows, so the events below can come from Initialize alone. The controller
  // counts as unconnected until then, hence source(false).
  reachability->Set(kLocal);
  Record();
  InternetConnectionController::Initialize();
  EXPECT_EQ(events, (Strings{"source(false)", "status(true)"}));
  EXPECT_TRUE(InternetConnectionController::HasConnection());
}

TEST_F(InternetConnectionControllerTest, ThePollReadsOnceASecondOfRealTimeEvenWhileTheGameIsPaused) {
  InternetConnectionController::Initialize();
  engine::Time::SetTimeScale(0.0f);
  // The value changes 0.1 s in. At 0.9 s the poll has not read it yet, and at 1.1 s it has,
  // although the time scale is zero throughout.
  sim.StepSeconds(0.1);
  reachability->Set(kLocal);
  sim.StepSeconds(0.8);
  EXPECT_FALSE(InternetConnectionController::HasConnection()) << "the next read is due one second after the first";
  sim.StepSeconds(0.2);
  EXPECT_TRUE(InternetConnectionController::HasConnection());
}

TEST_F(InternetConnectionControllerTest, AWaitingActionRunsOnceAtTheFirstConnectionAndWaitersKeepTheirOrder) {
  InternetConnectionController::Initialize();
  InternetConnectionController::DoAfterConnectionAvailable([this] { actions.push_back("first"); });
  InternetConnectionController::DoAfterConnectionAvailable([this] { actions.push_back("second"); });
  // A poll that still finds the device offline must not release the waiting actions.
  Switch(kOffline);
  EXPECT_TRUE(actions.empty());
  Switch(kCarrier);
  EXPECT_EQ(actions, (Strings{"first", "second"}));
  Switch(kOffline);
  Switch(kLocal);
  EXPECT_EQ(actions, (Strings{"first", "second"})) << "each action runs exactly once";
  // Record is not called in this test, so a handler found here would be one left behind by a
  // waiting action.
  EXPECT_FALSE(InternetConnectionController::StatusChanged().HasHandlers());
}

TEST_F(InternetConnectionControllerTest, AnActionWhileConnectedRunsBeforeTheCallReturns) {
  reachability->Set(kCarrier);
  InternetConnectionController::Initialize();
  InternetConnectionController::DoAfterConnectionAvailable([this] { actions.push_back("now"); });
  // No frame is stepped after the call, so the action must have run within it rather than on a
  // later poll.
  EXPECT_EQ(actions, Strings{"now"});
  EXPECT_FALSE(InternetConnectionController::StatusChanged().HasHandlers());
}

}  // namespace
