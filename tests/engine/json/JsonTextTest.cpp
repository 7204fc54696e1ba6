/*
 * Checks the JSON parser and writer as a pair. Parse returns either a value or an error text, and
 * Dump writes a value in compact form. The tests cover exact numbers, escapes, repeated names,
 * malformed input and the nesting limit. LogRecorder shows when Dump had to replace something JSON
 * cannot represent.
 */
#include "engine/json/JsonText.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "tests/support/LogRecorder.h"

namespace {

using engine::LogType;
using engine::json::Array;
using engine::json::Dump;
using engine::json::Parse;
using engine::json::Value;

struct RoundTrip {
  const char* text;
  const char* compact;  // what Dump writes for it
};

TEST(JsonTextTest, ParsedTextDumpsCompactlyAndReadsBackTheSame) {
  const RoundTrip cases[] = {
      {"null", "null"},
      {"true", "true"},
      {" false ", "false"},
      {"-0", "0"},
      {"-9223372036854775808", "-9223372036854775808"},
      {"9223372036854775807", "9223372036854775807"},
      {"9223372036854775808", "9223372036854775808"},
      {"18446744073709551615", "18446744073709551615"},
      {"18446744073709551616", "18446744073709551616.0"},
      {"0.1", "0.1"},
      {"1e300", "1e+300"},
      {"1.0", "1.0"},
      {"-0.0", "-0.0"},
      {"2.5E-3", "0.0025"},
      {"5e-324", "5e-324"},
      {"1.7976931348623157e308", "1.7976931348623157e+308"},
      {R"("\u00e9\u6F22")", "\"\xC3\xA9\xE6\xBC\xA2\""},
      {R"("\ud83d\ude00")", "\"\xF0\x9F\x98\x80\""},
      {R"("q\"b\\s\/")", R"("q\"b\\s/")"},
      {R"("\b\f\n\r\t\u0001\u001f")", R"("\b\f\n\r\t\u0001\u001f")"},
      {"\"\xE2\x9A\xBD\"", "\"\xE2\x9A\xBD\""},
      {R"( { "b" : [ 1 , { "c" : null } ] , "a" : { } , "" : [ [ ] ] } )", R"({"b":[1,{"c":null}],"a":{},"":[[]]})"},
      {R"({"a":1,"a":2})", R"({"a":2})"},
  };
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE(c.text);
    auto parsed = Parse(c.text);
    ASSERT_TRUE(parsed) << parsed.error;
    EXPECT_EQ(Dump(*parsed.value), c.compact);
    // Parsing the compact form must give an equal value, so the writer may change spelling but not
    // kind or content.
    auto reparsed = Parse(c.compact);
    ASSERT_TRUE(reparsed) << reparsed.error;
    EXPECT_EQ(*reparsed.value, *parsed.value);
  }
}

TEST(JsonTextTest, LargeIntegersKeepTheirExactValue) {
  EXPECT_EQ(Parse("-9223372036854775808").value->TryGetInt64(), std::numeric_limits<int64_t>::min());
  // 2^63 is one more than the largest int64, so only the unsigned accessor can return it.
  EXPECT_EQ(Parse("9223372036854775808").value->TryGetUint64(), uint64_t{1} << 63);
  EXPECT_EQ(Parse("18446744073709551615").value->TryGetUint64(), std::numeric_limits<uint64_t>::max());
  // 2^53 + 1 is where a double would round.
  EXPECT_EQ(Parse("[9007199254740993]").value->AsArray()[0].TryGetInt64(), 9007199254740993);
  // A decimal point makes the number a double even when its value is whole.
  EXPECT_FALSE(Parse("1.0").value->IsInt());
}

TEST(JsonTextTest, AnObjectReadsItsMembersInOrderAndTakesTheLastValueOfARepeatedName) {
  std::string text = "{";
  // Every member ends in a comma, so the text is valid only once the next line adds the last two
  // members.
  for (int i = 0; i < 40; ++i) text += "\"m" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  text += "\"m3\":\"again\",\"m39\":null}";
  engine::json::ParseResult parsed = Parse(text);
  ASSERT_TRUE(parsed) << parsed.error;
  const engine::json::Object& object = parsed.value->AsObject();
  ASSERT_EQ(object.Size(), 40u);
  // The repeated m3 keeps its first position and takes the later value, so the size stays 40.
  EXPECT_EQ(object.Members()[3].first, "m3");
  EXPECT_EQ(object.Members()[3].second, Value("again"));
  EXPECT_EQ(object.Members()[39].second, Value());
  EXPECT_EQ(*object.Find("m20"), Value(20));
}

TEST(JsonTextTest, MalformedTextGivesAnErrorMessage) {
  const char* cases[] = {"",      "{",           "[1,]",          R"({"a":})", "nul",         "{} x",
                         "01",    "[1 2]",       "{'a':1}",       "\"open",    "1e400",       "NaN",
                         "\"\xFF\"", "\"\xC0\xAF\"", R"("\ud800")", "\"tab\there\"", "[1]]", R"({"a" 1})"};
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    auto parsed = Parse(text);
    EXPECT_FALSE(parsed);
    EXPECT_FALSE(parsed.value.has_value());
    EXPECT_FALSE(parsed.error.empty());
    // The message is meant for readers of the log, so the exception tag of a JSON library must not
    // show through.
    EXPECT_EQ(parsed.error.find("json.exception"), std::string::npos) << parsed.error;
  }
  EXPECT_NE(Parse("{} x").error.find("column"), std::string::npos) << Parse("{} x").error;
}

TEST(JsonTextTest, NestingIsLimitedSoDeepTextCannotExhaustTheStack) {
  const int depth = engine::json::kMaxParseDepth;
  // The limit is inclusive: exactly kMaxParseDepth open brackets parse, one more is refused.
  EXPECT_TRUE(Parse(std::string(depth, '[') + std::string(depth, ']')));
  auto tooDeep = Parse(std::string(depth + 1, '[') + std::string(depth + 1, ']'));
  EXPECT_FALSE(tooDeep);
  EXPECT_NE(tooDeep.error.find("deeper"), std::string::npos) << tooDeep.error;
  // A million unclosed brackets must come back as an ordinary error; recursing once per bracket
  // could overflow the stack.
  EXPECT_FALSE(Parse(std::string(1'000'000, '[')));
}

TEST(JsonTextTest, DumpReplacesWhatJsonCannotHoldAndWarns) {
  testing_support::LogRecorder log;
  // Both numbers fall under one warning that carries their count.
  EXPECT_EQ(Dump(Value(Array{std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity()})),
            "[null,null]");
  EXPECT_TRUE(log.Contains(LogType::Warning, "2 such number(s) as null"));

  log.Clear();
  // A stray byte, an overlong slash and an encoded surrogate are all invalid UTF-8.
  EXPECT_EQ(Dump(Value("a\xFF" "b\xC0\xAF" "c\xED\xA0\x80")),
            "\"a\xEF\xBF\xBD" "b\xEF\xBF\xBD\xEF\xBF\xBD" "c\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"");
  EXPECT_TRUE(log.Contains(LogType::Warning, "6 invalid byte(s)"));

  log.Clear();
  // The length 9 is three letters, the zero byte, four letters and \x7F. The zero byte is escaped,
  // while \x7F is written as it is.
  EXPECT_EQ(Dump(Value(std::string("nul\0byte\x7F", 9))), R"("nul\u0000byte)" "\x7F\"");
  EXPECT_EQ(Dump(Value(100.0)), "100.0");
  EXPECT_EQ(Dump(Value(1e21)), "1e+21");
  EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
