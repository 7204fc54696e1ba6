/*
 * Checks how typed remote variables turn a settings entry into an int, float, bool or string, and
 * how they follow the provider. The fixture stores one set as the cached settings and never
 * completes a handshake, so its variables read from that cache. A variable holds its default until
 * a set arrives, then looks its key up again on each announcement. The last test works without the
 * fixture because it needs a variable that is older than the engine.
 */
#include "core/remote/RemoteVariable.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/InternetConnectionController.h"
#include "core/gm/QelGm.h"
#include "core/remote/QelRemoteSettingsProvider.h"
#include "engine/device/Device.h"
#include "engine/device/FixedReachability.h"
#include "engine/json/JsonText.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/log/QelLog.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::LogType;
using Qelvane::Controllers::InternetConnectionController;
using Qelvane::Plugins::QelGameMaster::QelGm;
using namespace Qelvane::Plugins::QelGameMaster::RemoteSettings;

// One value of each JSON kind, and the texts that convert or do not.
constexpr const char* kSet = R"({
  "int": 90, "intText": "12", "negativeText": " -7 ", "fraction": 4.5, "whole": 4.0, "huge": 3000000000,
  "letters": "abc", "grouped": "1,000.5", "exponent": "2.5e3", "trueText": "TRUE", "falseJson": false,
  "trueJson": true, "one": 1, "null": null, "list": [1, 2], "object": {"a": 1}, "text": "hello"
})";

// The constructor body runs after prefs is built, so the store exists when the set is written.
// That write has to come before a test creates its first variable, which brings the provider up.
class RemoteVariableTest : public ::testing::Test {
 protected:
  RemoteVariableTest() {
    engine::Device::Install(engine::DeviceServices{});
    engine::PlayerPrefs::Store().SetString("settings", kSet);
    InternetConnectionController::Initialize();
  }

  testing_support::LogRecorder recorder;
  testing_support::SimulatedEngine sim;
  engine::PlayerPrefs prefs{sim.engine, std::make_unique<engine::MemoryPreferenceStore>()};
};

TEST_F(RemoteVariableTest, EachValueReadsAsItsTextConvertsOrAsZeroFalseOrItsText) {
  struct Case {
    const char* key;
    int asInt;
    float asFloat;
    bool asBool;
    const char* asString;
  };
  // Conversion goes through the value's text. An int takes whole numbers in range only: 4.0 is
  // written "4" and gives 4, but 4.5 gives 0 rather than 4, and 3000000000 exceeds the int limit
  // of 2147483647 and gives 0. A float also accepts "1,000.5" and "2.5e3". A bool is true only for
  // the word true in either case, so the number 1 reads as false.
  const Case cases[] = {
      {"int", 90, 90.0f, false, "90"},
      {"intText", 12, 12.0f, false, "12"},
      {"negativeText", -7, -7.0f, false, " -7 "},
      {"fraction", 0, 4.5f, false, "4.5"},
      {"whole", 4, 4.0f, false, "4"},
      {"huge", 0, 3e9f, false, "3000000000"},
      {"letters", 0, 0.0f, false, "abc"},
      {"grouped", 0, 1000.5f, false, "1,000.5"},
      {"exponent", 0, 2500.0f, false, "2.5e3"},
      {"trueText", 0, 0.0f, true, "TRUE"},
      {"falseJson", 0, 0.0f, false, "False"},
      {"trueJson", 0, 0.0f, true, "True"},
      {"one", 1, 1.0f, false, "1"},
      {"null", 0, 0.0f, false, ""},
      {"list", 0, 0.0f, false, "[1,2]"},
      {"object", 0, 0.0f, false, R"({"a":1})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // The defaults 77 and "default" match no expected result, so a variable that wrongly fell back
    // would fail the test. A key that is present but cannot be converted gives zero or false, not
    // the default.
    RemoteInt asInt(c.key, 77);
    RemoteFloat asFloat(c.key, 77.0f);
    RemoteBool asBool(c.key, true);
    RemoteString asString(c.key, "default");
    EXPECT_EQ(asInt.Get(), c.asInt);
    EXPECT_FLOAT_EQ(asFloat.Get(), c.asFloat);
    EXPECT_EQ(asBool.Get(), c.asBool);
    EXPECT_EQ(asString.Get(), c.asString);
  }
}

TEST_F(RemoteVariableTest, AMissingKeyKeepsTheDefaultWithAnErrorAndAnEmptyKeyIsAConstant) {
  // This flag is static and outlives the test, so the last line switches it off again for the
  // tests that follow.
  Qelvane::Plugins::QelLog::QelLog::IsDebugModeOn = true;
  RemoteInt missing("notInTheSet", 5);
  RemoteInt constant("", 3);
  EXPECT_EQ(missing.Get(), 5);
  EXPECT_TRUE(recorder.Contains(LogType::Error, "Key: 'notInTheSet' does not exist in QelRemoteSettings."));
  // Announcing the set again makes each variable repeat its lookup, which gives the missing key
  // its second error; the variable without a key adds none.
  QelGm::RemoteSettings().SetRemoteSettingsReceived(true);
  EXPECT_EQ(constant.Get(), 3);
  EXPECT_EQ(recorder.Count(LogType::Error, "does not exist"), 2) << "once per announcement for the missing key";
  Qelvane::Plugins::QelLog::QelLog::IsDebugModeOn = false;
}

TEST_F(RemoteVariableTest, VariablesReadAsTheirPlainTypeAndWriteTheirText) {
  RemoteInt count("int", 0);
  RemoteFloat chance("fraction", 0.0f);
  RemoteBool enabled("trueJson", false);
  RemoteString greeting("text", "");
  // These assignments go through the implicit conversions, so a variable can stand wherever its
  // plain type is expected.
  int asInt = count;
  float asFloat = chance;
  bool asBool = enabled;
  std::string asString = greeting;
  EXPECT_EQ(asInt, 90);
  EXPECT_EQ(asFloat, 4.5f);
  EXPECT_TRUE(asBool);
  EXPECT_EQ(asString, "hello");
  EXPECT_EQ(count.ToString(), "90");
  EXPECT_EQ(chance.ToString(), "4.5");
  EXPECT_EQ(enabled.ToString(), "True");
  EXPECT_EQ(greeting.ToString(), "hello");
  EXPECT_EQ(count.RemoteKey(), "int");
  EXPECT_EQ(count.DefaultValue(), 0);
}

TEST_F(RemoteVariableTest, ADestroyedVariableLeavesTheProvider) {
  auto count = std::make_unique<RemoteInt>("int", 0);
  // The variable subscribed when it was made. It must unsubscribe when destroyed, or the next
  // announcement would call into freed memory.
  EXPECT_TRUE(QelGm::RemoteSettings().RemoteSettingsReceived().HasHandlers());
  count.reset();
  EXPECT_FALSE(QelGm::RemoteSettings().RemoteSettingsReceived().HasHandlers());
}

TEST(RemoteVariableBeforeTheEngineTest, WaitsForTheProviderAndThenFollowsItsSets) {
  // Made before there is an engine or a provider, so it can only hold its default. Being declared
  // first, it is also destroyed last, after the simulated engine has gone.
  RemoteInt early("psRewardCooldown", 120);
  EXPECT_EQ(early.Get(), 120);
  testing_support::SimulatedEngine sim;
  engine::PlayerPrefs prefs{sim.engine, std::make_unique<engine::MemoryPreferenceStore>()};
  engine::DeviceServices services;
  // The device is online, so the provider waits for the handshake below and both variables get
  // their value from it.
  services.reachability =
      std::make_unique<engine::FixedReachability>(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  engine::Device::Install(std::move(services));
  InternetConnectionController::Initialize();
  RemoteInt later("psRewardCooldown", 120);
  QelGm::CompleteHandshake(engine::json::Parse(R"({"playerId":1,"settings":"{\"psRewardCooldown\":60}"})")
                               .value->AsObject());
  // The early variable ends with the same 60 as the one made after the provider could exist, so
  // creation order does not matter.
  EXPECT_EQ(early.Get(), 60);
  EXPECT_EQ(later.Get(), 60);
}

}  // namespace
