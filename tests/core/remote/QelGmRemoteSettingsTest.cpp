/*
 * Drives the remote settings provider through offline starts, handshakes, failures and bad
 * replies, and watches which set wins. Start prepares the cache and the network state, brings the
 * provider up and records its two events in one list, so the tests can compare their order.
 * Offline the cached text is used at once; online the provider waits for a handshake result before
 * it falls back to the cache. Readiness follows on a later physics step, which is why the tests
 * step the simulated engine before they check it.
 */
#include "core/remote/QelGmRemoteSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/InternetConnectionController.h"
#include "core/gm/QelGm.h"
#include "core/remote/RemoteVariable.h"
#include "engine/device/Device.h"
#include "engine/device/FixedReachability.h"
#include "engine/json/JsonText.h"
#include "engine/json/Value.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::LogType;
using Qelvane::Controllers::InternetConnectionController;
using Qelvane::Plugins::QelGameMaster::QelGm;
using Qelvane::Plugins::QelGameMaster::QelRemoteSettingsProvider;
using namespace Qelvane::Plugins::QelGameMaster::RemoteSettings;

// The parsed value is dereferenced unchecked, so the text passed in must be valid JSON with an
// object at the top.
engine::json::Object Reply(const std::string& json) { return engine::json::Parse(json).value->AsObject(); }

class QelGmRemoteSettingsTest : public ::testing::Test {
 protected:
  // Ownership of the reachability object moves to Device, while the raw pointer is kept so that
  // Start can still switch the network state afterwards.
  QelGmRemoteSettingsTest() {
    engine::DeviceServices services;
    auto fake = std::make_unique<engine::FixedReachability>();
    reachability = fake.get();
    services.reachability = std::move(fake);
    engine::Device::Install(std::move(services));
  }

  // The order matters: the cached text and the network state must be in place before the provider
  // is first asked for, as it acts on both when it comes up. The subscriptions come after that, so
  // a cache loaded during an offline start shows in IsRemoteSettingsReceived but leaves no
  // "received" entry in the list.
  QelRemoteSettingsProvider& Start(bool online, const char* cachedSettings = nullptr) {
    if (cachedSettings != nullptr) engine::PlayerPrefs::Store().SetString("settings", cachedSettings);
    if (online) reachability->Set(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    InternetConnectionController::Initialize();
    QelRemoteSettingsProvider& provider = QelGm::RemoteSettings();
    receivedToken = provider.RemoteSettingsReceived().Subscribe(
        [this](bool success) { received.push_back(success ? "received(true)" : "received(false)"); });
    readyToken = provider.Initialized().Subscribe(
        [this](bool success) { received.push_back(success ? "ready(true)" : "ready(false)"); });
    return provider;
  }

  std::vector<std::string> received;
  testing_support::LogRecorder recorder;
  // The engine is declared before prefs because prefs is constructed from it; members are built in
  // declaration order.
  testing_support::SimulatedEngine sim;
  engine::PlayerPrefs prefs{sim.engine, std::make_unique<engine::MemoryPreferenceStore>()};
  engine::FixedReachability* reachability = nullptr;
  // The tokens are declared after the list their handlers write to, so they are destroyed before
  // it.
  engine::Subscription receivedToken;
  engine::Subscription readyToken;
};

TEST_F(QelGmRemoteSettingsTest, OfflineTheCachedSetIsReadAtOnceAndTheProviderIsReadyOnePhysicsStepLater) {
  QelRemoteSettingsProvider& provider = Start(false, R"({"psRewardCooldown":90})");
  RemoteInt cooldown("psRewardCooldown", 120);
  EXPECT_EQ(cooldown.Get(), 90) << "before the first frame";
  EXPECT_TRUE(provider.IsRemoteSettingsReceived());
  EXPECT_FALSE(provider.IsInitialized());
  // Readiness needs a whole physics step, so one frame is too short and the second one completes
  // it.
  sim.StepFrames(1);
  EXPECT_FALSE(provider.IsInitialized()) << "a frame is shorter than a physics time step";
  sim.StepFrames(1);
  EXPECT_TRUE(provider.IsInitialized());
  EXPECT_EQ(received, std::vector<std::string>{"ready(true)"});
}

TEST_F(QelGmRemoteSettingsTest, OfflineWithoutACacheTheProviderIsReadyWithNoSetAndVariablesKeepTheirDefaults) {
  QelRemoteSettingsProvider& provider = Start(false);
  RemoteInt cooldown("psRewardCooldown", 120);
  EXPECT_FALSE(provider.IsRemoteSettingsReceived());
  // Stepping 0.05 seconds is long enough to include the physics step that makes the provider
  // ready.
  sim.StepSeconds(0.05);
  EXPECT_TRUE(provider.IsInitialized());
  // Ready still fires without any set; its argument is false to say that nothing was loaded, so
  // listeners are not left waiting.
  EXPECT_EQ(received, std::vector<std::string>{"ready(false)"});
  EXPECT_EQ(cooldown.Get(), 120);
  EXPECT_EQ(provider.GetInt("psRewardCooldown", 7), 7) << "with no set, a read gives the caller's default";
}

TEST_F(QelGmRemoteSettingsTest, AProviderMadeOfflineIgnoresALaterHandshake) {
  QelRemoteSettingsProvider& provider = Start(false, R"({"psRewardCooldown":90})");
  RemoteInt cooldown("psRewardCooldown", 120);
  // The settings value is itself JSON text inside a JSON string, hence the escaped quotes. This
  // reply offers 60, yet both the variable and the stored text stay at 90.
  QelGm::CompleteHandshake(Reply(R"({"playerId":5,"settings":"{\"psRewardCooldown\":60}"})"));
  EXPECT_EQ(cooldown.Get(), 90);
  EXPECT_EQ(engine::PlayerPrefs::Store().GetString("settings"), R"({"psRewardCooldown":90})");
  EXPECT_TRUE(provider.IsRemoteSettingsReceived());
}

TEST_F(QelGmRemoteSettingsTest, OnlineItWaitsForTheHandshakeThenTakesAndCachesTheReceivedSet) {
  QelRemoteSettingsProvider& provider = Start(true, R"({"psRewardCooldown":90})");
  RemoteInt cooldown("psRewardCooldown", 120);
  // Three seconds without an answer neither makes the provider ready nor sends it to the cache.
  sim.StepSeconds(3);
  EXPECT_FALSE(provider.IsInitialized());
  EXPECT_EQ(cooldown.Get(), 120) << "the cache is not read while the handshake may still answer";
  QelGm::CompleteHandshake(Reply(R"({"playerId":5,"settings":"{\"psRewardCooldown\":60}"})"));
  EXPECT_EQ(cooldown.Get(), 60);
  // What is cached is the unescaped inner text, in the form the next offline start reads.
  EXPECT_EQ(engine::PlayerPrefs::Store().GetString("settings"), R"({"psRewardCooldown":60})");
  sim.StepSeconds(0.05);
  EXPECT_TRUE(provider.IsInitialized());
  EXPECT_EQ(received, (std::vector<std::string>{"received(true)", "ready(true)"}));
}

TEST_F(QelGmRemoteSettingsTest, AfterFailuresTheCacheIsReadOnceAndALaterSuccessReplacesIt) {
  QelRemoteSettingsProvider& provider = Start(true, R"({"psRewardCooldown":90})");
  RemoteInt cooldown("psRewardCooldown", 120);
  QelGm::FailHandshake();
  // The second failure must not announce again: the list below holds a single received and ready
  // pair before the handshake succeeds.
  QelGm::FailHandshake();
  EXPECT_EQ(cooldown.Get(), 90);
  sim.StepSeconds(0.05);
  EXPECT_TRUE(provider.IsInitialized());
  QelGm::CompleteHandshake(Reply(R"({"playerId":5,"settings":"{\"psRewardCooldown\":60}"})"));
  EXPECT_EQ(cooldown.Get(), 60);
  sim.StepSeconds(0.05);
  // The first pair comes from the cache after the failures, the second from the successful reply,
  // so a listener must cope with being called more than once.
  EXPECT_EQ(received, (std::vector<std::string>{"received(true)", "ready(true)", "received(true)", "ready(true)"}));
}

// A reply that brings no usable set, and whether it should log an error.
struct UnusableReply {
  const char* reply;
  bool logsError;
};

class UnusableSettingsReplyTest : public QelGmRemoteSettingsTest,
                                  public ::testing::WithParamInterface<UnusableReply> {};

TEST_P(UnusableSettingsReplyTest, StillMakesTheProviderReadyWithTheCachedSetLeftAsItWas) {
  QelRemoteSettingsProvider& provider = Start(true, R"({"psRewardCooldown":90})");
  RemoteInt cooldown("psRewardCooldown", 120);
  QelGm::CompleteHandshake(Reply(GetParam().reply));
  EXPECT_EQ(cooldown.Get(), 90);
  sim.StepSeconds(0.05);
  EXPECT_TRUE(provider.IsInitialized());
  // Although the reply had nothing usable, the cached set is announced as received with true, just
  // as after a failed handshake.
  EXPECT_EQ(received, (std::vector<std::string>{"received(true)", "ready(true)"}));
  EXPECT_EQ(engine::PlayerPrefs::Store().GetString("settings"), R"({"psRewardCooldown":90})");
  // Comparing with the flag also proves the absence of the error: a reply with no settings at all
  // is normal and stays silent, while bad text, an array or a number is reported.
  EXPECT_EQ(recorder.Contains(LogType::Error, "not a JSON object"), GetParam().logsError);
}

INSTANTIATE_TEST_SUITE_P(Replies, UnusableSettingsReplyTest,
                         ::testing::Values(UnusableReply{R"({"playerId":5})", false},
                                           UnusableReply{R"({"playerId":5,"settings":"not json"})", true},
                                           UnusableReply{R"({"playerId":5,"settings":"[1,2]"})", true},
                                           UnusableReply{R"({"playerId":5,"settings":7})", true}));

TEST_F(QelGmRemoteSettingsTest, AReplyWithoutSettingsAfterAFailureKeepsTheCachedSetWithoutAnnouncingAgain) {
  Start(true, R"({"psRewardCooldown":90})");
  // The failure has already loaded and announced the cache, so the later reply without settings
  // has nothing new to tell and the list keeps one pair.
  QelGm::FailHandshake();
  sim.StepSeconds(0.05);
  QelGm::CompleteHandshake(Reply(R"({"playerId":5})"));
  sim.StepSeconds(0.05);
  EXPECT_EQ(received, (std::vector<std::string>{"received(true)", "ready(true)"}));
}

TEST_F(QelGmRemoteSettingsTest, ACorruptCacheCountsAsNoSetWithAnError) {
  // The closing brace is missing, so the text does not parse and the 90 it was meant to hold is
  // never seen.
  QelRemoteSettingsProvider& provider = Start(false, "{\"psRewardCooldown\":9");
  RemoteInt cooldown("psRewardCooldown", 120);
  EXPECT_FALSE(provider.IsRemoteSettingsReceived());
  EXPECT_TRUE(recorder.Contains(LogType::Error, "The cached remote settings are not a JSON object"));
  sim.StepSeconds(0.05);
  EXPECT_EQ(received, std::vector<std::string>{"ready(false)"});
  EXPECT_EQ(cooldown.Get(), 120);
}

TEST_F(QelGmRemoteSettingsTest, DoAfterInitializedRunsNowWhenReadyOtherwiseOnceOnTheNextReadiness) {
  QelRemoteSettingsProvider& provider = Start(false);
  int runs = 0;
  provider.DoAfterInitialized([&] { ++runs; });
  EXPECT_EQ(runs, 0);
  sim.StepSeconds(0.05);
  EXPECT_EQ(runs, 1);
  // The provider is ready by now, so the action runs inside the call and no step is needed.
  provider.DoAfterInitialized([&] { ++runs; });
  EXPECT_EQ(runs, 2);
  // Another announcement and a physics step leave the count at 2, so an action is dropped once it
  // has run.
  provider.SetRemoteSettingsReceived(false);
  sim.StepSeconds(0.05);
  EXPECT_EQ(runs, 2);
}

}  // namespace
