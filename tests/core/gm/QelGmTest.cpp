/*
 * Feeds handshake replies to QelGm and checks what it keeps and announces. A reply passes through
 * CompleteHandshake, which either refuses it, logging an error and raising InitializationFailed,
 * or stores the player id, settings and server time, raises Initialized and runs the waiting
 * actions. Actions survive any number of failures and run at the first success. ServerTimeNow
 * follows the device clock throughout; a usable server time in the reply shifts it by a fixed
 * offset.
 */
#include "core/gm/QelGm.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/gm/QelGmGameSettings.h"
#include "engine/core/Time.h"
#include "engine/json/JsonText.h"
#include "engine/json/Value.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::DateTime;
using engine::LogType;
using engine::json::Object;
using Qelvane::Plugins::QelGameMaster::QelGm;
using Qelvane::Plugins::QelGameMaster::QelGmGameSettings;
using Strings = std::vector<std::string>;

// The text must be a valid JSON object, since the parsed value is dereferenced straight away.
// Unsuitable replies in these tests are therefore well-formed JSON with wrong contents.
Object Reply(const std::string& json) { return engine::json::Parse(json).value->AsObject(); }

class QelGmTest : public ::testing::Test {
 protected:
  Strings log;
  testing_support::LogRecorder recorder;
  testing_support::SimulatedEngine sim;
};

TEST_F(QelGmTest, ASuccessfulHandshakeSetsThePlayerAndRaisesInitializedWithTheReplyThenLogs) {
  auto token = QelGm::Initialized().Subscribe([this](const Object& reply, const QelGmGameSettings& settings) {
    log.push_back("initialized " + reply.Find("countryCode")->AsString() + " " + settings.AppStoreId() + " " +
                  std::to_string(QelGm::PlayerId()));
    // The log is searched from inside the handler, because after the handshake returns it could no
    // longer show which came first.
    log.push_back(recorder.Contains(LogType::Info, "Initialization completed!") ? "logged first" : "not logged yet");
  });
  EXPECT_FALSE(QelGm::IsInitialized());
  EXPECT_EQ(QelGm::PlayerId(), 0);
  // gameSettings is a string that itself holds JSON, hence the escaped quotes. The id is 2^53 + 1,
  // which a double cannot hold, so a detour through floating point would give 9007199254740992.
  QelGm::CompleteHandshake(Reply(
      R"({"playerId":9007199254740993,"countryCode":"DE","gameSettings":"{\"appStoreId\":\"com.example.game\"}"})"));
  EXPECT_TRUE(QelGm::IsInitialized());
  EXPECT_EQ(QelGm::PlayerId(), 9007199254740993) << "the 64-bit id is taken exactly";
  EXPECT_EQ(log, (Strings{"initialized DE com.example.game 9007199254740993", "not logged yet"}));
  // Three asterisks and the last four digits stand for the id: 9007199254740993 becomes ***0993.
  EXPECT_TRUE(recorder.Contains(LogType::Info, "Initialization completed! PlayerId: ***0993"));
  EXPECT_FALSE(recorder.Contains(LogType::Info, "9007199254740993")) << "the id is a credential: never logged whole";
}

TEST_F(QelGmTest, WaitingActionsRunOnceInOrderWithTheReplyAndLaterOnesRunAtOnce) {
  // An action may take the reply and the settings or nothing at all; both kinds share one queue
  // and keep their relative order.
  QelGm::DoAfterInitialized([this](const Object& reply, const QelGmGameSettings& settings) {
    log.push_back("with reply " + std::to_string(reply.Find("playerId")->AsInt64()) +
                  (settings.TrackProgress() ? " tracking" : " not tracking"));
  });
  QelGm::DoAfterInitialized([this] { log.push_back("plain"); });
  QelGm::FailHandshake();
  EXPECT_TRUE(log.empty()) << "a failure does not run them";
  QelGm::CompleteHandshake(Reply(R"({"playerId":7,"gameSettings":"{\"trackProgress\":true}"})"));
  EXPECT_EQ(log, (Strings{"with reply 7 tracking", "plain"}));
  QelGm::DoAfterInitialized([this] { log.push_back("at once"); });
  // The reply is kept after the handshake, so a late action still receives it with its contents.
  QelGm::DoAfterInitialized(
      [this](const Object& reply, const QelGmGameSettings&) { log.push_back(reply.Empty() ? "empty" : "reply"); });
  EXPECT_EQ(log, (Strings{"with reply 7 tracking", "plain", "at once", "reply"}));
  // The test subscribes nothing to Initialized itself, so a handler found here would be a leftover
  // of the waiting actions.
  EXPECT_FALSE(QelGm::Initialized().HasHandlers());
}

TEST_F(QelGmTest, AReplyWithoutANonZeroIntegerPlayerIdOrWithUnreadableGameSettingsIsRefused) {
  int failed = 0;
  int succeeded = 0;
  auto failure = QelGm::InitializationFailed().Subscribe([&] { ++failed; });
  auto success = QelGm::Initialized().Subscribe([&](const Object&, const QelGmGameSettings&) { ++succeeded; });
  QelGm::DoAfterInitialized([this] { log.push_back("waiting"); });
  // Each reply is paired with a fragment of the error it must log. An absent, quoted or fractional
  // id counts as no integer, while 0 is an integer with its own message. Settings must be a string
  // holding a JSON object, so broken text, an array and a bare nested object all fail.
  struct Case {
    const char* reply;
    const char* error;
  };
  for (const Case& c : {Case{R"({"gameSettings":"{}"})", "no integer \"playerId\""},
                        Case{R"({"playerId":"12","gameSettings":"{}"})", "no integer \"playerId\""},
                        Case{R"({"playerId":1.5,"gameSettings":"{}"})", "no integer \"playerId\""},
                        Case{R"({"playerId":0,"gameSettings":"{}"})", "\"playerId\" is 0"},
                        Case{R"({"playerId":3,"gameSettings":"{oops"})", "no JSON object text"},
                        Case{R"({"playerId":3,"gameSettings":"[1]"})", "no JSON object text"},
                        Case{R"({"playerId":3,"gameSettings":{"appStoreId":"x"}})", "no JSON object text"}}) {
    SCOPED_TRACE(c.reply);
    // Several rows expect the same message, so an error left from the row before would satisfy the
    // check.
    recorder.Clear();
    EXPECT_FALSE(QelGm::CompleteHandshake(Reply(c.reply)));
    EXPECT_TRUE(recorder.Contains(LogType::Error, c.error));
  }
  EXPECT_EQ(failed, 7);
  EXPECT_EQ(succeeded, 0);
  EXPECT_FALSE(QelGm::IsInitialized());
  EXPECT_EQ(QelGm::PlayerId(), 0);
  EXPECT_TRUE(log.empty()) << "waiting actions keep waiting";
  QelGm::FailHandshake();
  EXPECT_EQ(failed, 8) << "every failure is raised";
}

TEST_F(QelGmTest, AReplyWithoutGameSettingsIsLoggedAndTakenWithTheDefaults) {
  // Starts at a value the defaults do not give, so the comparison below also shows that the action
  // ran.
  std::string storeId = "unset";
  QelGm::DoAfterInitialized([&](const Object&, const QelGmGameSettings& settings) { storeId = settings.AppStoreId(); });
  // Absent settings are tolerated at the price of one logged error, whereas settings that are
  // present but unreadable refuse the whole reply.
  EXPECT_TRUE(QelGm::CompleteHandshake(Reply(R"({"playerId":3})")));
  EXPECT_EQ(storeId, "");
  EXPECT_EQ(recorder.Messages(LogType::Error).size(), 1u);
}

TEST_F(QelGmTest, TheServerTimeOfTheReplyCorrectsTheDeviceClockFromThenOn) {
  EXPECT_EQ(QelGm::ServerTimeNow(), engine::Time::UtcNow()) << "before the handshake the device clock answers";
  // serverTime counts milliseconds since the Unix epoch: 1700000000000 is 1,700,000,000 seconds,
  // which is 2023-11-14 22:13:20 UTC.
  QelGm::CompleteHandshake(Reply(R"({"playerId":1,"gameSettings":"{}","serverTime":1700000000000})"));
  EXPECT_EQ(QelGm::ServerTimeNow(), DateTime(2023, 11, 14, 22, 13, 20, 0, engine::DateTimeKind::Utc));
  sim.StepSeconds(10);
  // Both sides measure the time passed since their own start, the simulated device clock having
  // started at 2026-01-01, so the two clocks must advance by the same ten seconds.
  EXPECT_EQ((QelGm::ServerTimeNow() - DateTime(2023, 11, 14, 22, 13, 20)).TotalSeconds(),
            (engine::Time::UtcNow() - DateTime(2026, 1, 1)).TotalSeconds())
      << "the server clock moves on with the device clock";
}

TEST_F(QelGmTest, AReplyWithoutServerTimeLeavesTheDeviceClock) {
  QelGm::CompleteHandshake(Reply(R"({"playerId":1,"gameSettings":"{}"})"));
  EXPECT_EQ(QelGm::ServerTimeNow(), engine::Time::UtcNow());
}

TEST_F(QelGmTest, AServerTimeOfZeroOrLessGivesTheEarliestDate) {
  // -5 would lie just before the epoch, but values of zero or less are not converted; the clock
  // starts at the minimum date and still advances with the device.
  QelGm::CompleteHandshake(Reply(R"({"playerId":1,"gameSettings":"{}","serverTime":-5})"));
  EXPECT_EQ(QelGm::ServerTimeNow(), DateTime::MinValue());
  sim.StepSeconds(1);
  EXPECT_EQ(QelGm::ServerTimeNow(), DateTime::MinValue().AddSeconds(1));
}

TEST_F(QelGmTest, AServerTimeOutOfRangeIsLoggedAndTheDeviceClockStays) {
  // 9000000000000000000 still fits a signed 64-bit integer, so the number itself is readable and
  // it is the conversion to a date that rejects it.
  QelGm::CompleteHandshake(Reply(R"({"playerId":1,"gameSettings":"{}","serverTime":9000000000000000000})"));
  EXPECT_TRUE(recorder.Contains(LogType::Error, "past the last representable date"));
  EXPECT_EQ(QelGm::ServerTimeNow(), engine::Time::UtcNow());
}

}  // namespace
