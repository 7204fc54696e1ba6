/*
 * Checks which messages `QelLog` lets through, how it words them and which kind of engine entry
 * they become, by comparing what `LogRecorder` collects. Two gates apply: the static switch, which
 * when off holds back even errors, and the threshold given to each logger.
 */
#include "framework/log/QelLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/LogRecorder.h"

namespace {

using engine::LogType;
using Qelvane::Plugins::QelLog::DebugLevels;
using Qelvane::Plugins::QelLog::QelLog;

class QelLogTest : public ::testing::Test {
 protected:
  // The switch is static, so `TearDown` has to put it back or it would stay on for later tests.
  void SetUp() override { QelLog::IsDebugModeOn = true; }
  void TearDown() override { QelLog::IsDebugModeOn = false; }
  testing_support::LogRecorder recorder;
};

TEST_F(QelLogTest, ThresholdDecidesWhichShorthandsPass) {
  struct Case {
    DebugLevels threshold;
    std::vector<std::string> passed;
  };
  // A message passes when its level is at or above the threshold: at Warning, info is dropped
  // while warning and error remain. Special lies above Error and so shuts out all four.
  const Case cases[] = {
      {DebugLevels::None, {"debug", "info", "warning", "error"}},
      {DebugLevels::Info, {"info", "warning", "error"}},
      {DebugLevels::Warning, {"warning", "error"}},
      {DebugLevels::Error, {"error"}},
      {DebugLevels::Special, {}},
  };
  for (const Case& c : cases) {
    recorder.Clear();
    QelLog log("", c.threshold);
    log.Debug("debug");
    log.Info("info");
    log.Warning("warning");
    log.Error("error");
    std::vector<std::string> passed;
    // Keeps the word after the last space, so ": info" gives "info" whatever tags stand in front.
    // This works because each message is a single word.
    for (const auto& entry : recorder.Entries()) passed.push_back(entry.message.substr(entry.message.rfind(' ') + 1));
    EXPECT_EQ(passed, c.passed) << "threshold " << static_cast<int>(c.threshold);
  }
}

TEST_F(QelLogTest, MessagesAreFormattedWithTheComponentNameAndPrefix) {
  QelLog log("PlayerStats", DebugLevels::Debug);
  EXPECT_EQ(log.FormatMessage("Value 3 with Key Coins Saved", "SaveToPlayerPrefs"),
            "[PlayerStats] [SaveToPlayerPrefs]: Value 3 with Key Coins Saved");
  // The space belongs to the component tag, so it stays when the prefix is empty and goes when the
  // name is.
  EXPECT_EQ(log.FormatMessage("text", ""), "[PlayerStats] : text");
  QelLog unnamed("", DebugLevels::Debug);
  EXPECT_EQ(unnamed.FormatMessage("text", "Prefix"), "[Prefix]: text");
  EXPECT_EQ(unnamed.FormatMessage("text", ""), ": text");
}

TEST_F(QelLogTest, EachLevelGoesToItsKindOfEngineEntry) {
  QelLog log("Ball", DebugLevels::None);
  log.Debug("d");
  log.Info("i");
  log.Warning("w");
  log.ShowLog("x", DebugLevels::Exception, "");
  log.Error("e");
  log.ShowLog("s", DebugLevels::Special, "");
  log.ShowLog("n", DebugLevels::None, "");
  // Seven calls give six entries, because a message logged at level None isn't written. The
  // assertion also guards the indexing below.
  ASSERT_EQ(recorder.Entries().size(), 6u);
  const std::pair<LogType, std::string> expected[] = {
      {LogType::Warning, "[DEBUG] [Ball] : d"}, {LogType::Info, "[Ball] : i"}, {LogType::Warning, "[Ball] : w"},
      {LogType::Exception, "[Ball] : x"},       {LogType::Error, "[Ball] : e"}, {LogType::Error, "[Ball] : s"},
  };
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(recorder.Entries()[i].type, expected[i].first);
    EXPECT_EQ(recorder.Entries()[i].message, expected[i].second);
  }
}

TEST_F(QelLogTest, NothingIsWrittenWhileTheSwitchIsOff) {
  QelLog::IsDebugModeOn = false;
  QelLog log("Ball", DebugLevels::None);
  log.Error("e");
  log.ShowLog("x", DebugLevels::Exception, "");
  EXPECT_TRUE(recorder.Entries().empty());
}

}  // namespace
