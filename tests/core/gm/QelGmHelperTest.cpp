/*
 * Feeds a table of reply texts to QelGmHelper::GetServerResult and checks three things for each:
 * the verdict, whether an object was handed back, and what a refusal logs. The verdict and the
 * object are independent, since a reply with a bad return code is refused and still yields its
 * parsed object.
 */
#include "core/gm/QelGmHelper.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "engine/json/Value.h"
#include "tests/support/LogRecorder.h"

namespace {

using engine::LogType;
using engine::json::Object;
using Qelvane::Plugins::QelGameMaster::QelGmHelper;

struct RuleCase {
  const char* text;
  bool passes;
  bool parsedAnObject;
  const char* error;  // what the refusal logs; empty when it passes
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in RuleCase's namespace.
// Failures then show the reply text.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.text; }

class QelGmHelperRuleTest : public ::testing::TestWithParam<RuleCase> {
 protected:
  // GoogleTest builds a new fixture for each parameter, so messages from one reply cannot affect
  // the next.
  testing_support::LogRecorder recorder;
};

TEST_P(QelGmHelperRuleTest, JudgesTheReplyByItsServerReturnCodeInTextForm) {
  const RuleCase& c = GetParam();
  std::optional<Object> result;
  EXPECT_EQ(QelGmHelper::GetServerResult(c.text, result), c.passes);
  EXPECT_EQ(result.has_value(), c.parsedAnObject);
  if (c.passes) {
    EXPECT_TRUE(recorder.Messages(LogType::Error).empty());
  } else {
    EXPECT_TRUE(recorder.Contains(LogType::Error, c.error)) << "logged: " << ::testing::PrintToString(
                                                                   recorder.Messages(LogType::Error));
  }
}

// The number 0.0 passes but the text "0.0" does not. A logged code of 0 is no sign of success: it
// also appears for a code that cannot be read, such as 99999999999, which exceeds 32 bits. A
// missing code is logged as -1.
INSTANTIATE_TEST_SUITE_P(
    Replies, QelGmHelperRuleTest,
    ::testing::Values(
        RuleCase{R"({"ServerReturnCode":0,"playerId":4})", true, true, ""},
        RuleCase{R"({"ServerReturnCode":"0"})", true, true, ""},
        RuleCase{R"({"ServerReturnCode":0.0})", true, true, ""},
        RuleCase{R"({"ServerReturnCode":1})", false, true,
                 "Server Error! ServerReturnCode: 1 result[\"ServerReturnCode\"] = 1"},
        RuleCase{R"({"ServerReturnCode":"abc"})", false, true,
                 "Server Error! ServerReturnCode: 0 result[\"ServerReturnCode\"] = abc"},
        RuleCase{R"({"ServerReturnCode":"0.0"})", false, true, "Server Error! ServerReturnCode: 0"},
        RuleCase{R"({"ServerReturnCode":99999999999})", false, true, "Server Error! ServerReturnCode: 0"},
        RuleCase{R"({"ServerReturnCode":null})", false, true, "Server Error! ServerReturnCode: 0"},
        RuleCase{R"({"playerId":4})", false, true, "Server Error! ServerReturnCode: -1"},
        RuleCase{R"([{"ServerReturnCode":0}])", false, false, "Server Error! ServerReturnCode: -1"},
        RuleCase{"0", false, false, "Server Error! ServerReturnCode: -1"},
        RuleCase{"<html>Bad gateway</html>", false, false, "Response CAN NOT be parsed: <html>Bad gateway</html>"},
        RuleCase{"", false, false, "Response CAN NOT be parsed: "}));

}  // namespace
