/*
 * Exercises the building of store page links from a platform, configured hosts and an id that may
 * come from the backend. Two policies are contrasted: BuildStoreUrl swaps a bad id for the
 * built-in one and logs an error, whereas BuildMarketUrl returns an empty string for a bad package
 * name. In both, a missing or malformed host means no link at all. Percent encoding is checked
 * separately, byte by byte.
 */
#include "core/config/StoreUrl.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/LogRecorder.h"

namespace {

using engine::RuntimePlatform;
using Qelvane::Models::BuildStoreUrl;
using Qelvane::Models::IsValidStoreId;
using Qelvane::Models::PercentEncode;

constexpr const char* kBuiltIn = "com.drevna.zintar";
constexpr const char* kAndroid = "https://play.example.com/store/apps/details?id=";
constexpr const char* kIos = "https://apps.example.com/app/id";

// Keeps both hosts and the built-in id fixed, so that cases vary just the platform and the id.
std::string Url(RuntimePlatform platform, const std::string& id) {
  return BuildStoreUrl(platform, "play.example.com", "apps.example.com", id, kBuiltIn);
}

TEST(StoreUrlTest, APackageIdFromTheBackendBecomesTheStorePageOfTheConfiguredHost) {
  // The desktop gets the same page form as Android.
  EXPECT_EQ(Url(RuntimePlatform::Desktop, "com.example.game"), std::string(kAndroid) + "com.example.game");
  EXPECT_EQ(Url(RuntimePlatform::Android, "com.example.my_game2"), std::string(kAndroid) + "com.example.my_game2");
  EXPECT_EQ(Url(RuntimePlatform::IPhonePlayer, "1234567890"), std::string(kIos) + "1234567890");
}

TEST(StoreUrlTest, AHostileIdNeverLeavesTheStoreHostAndTheBuiltInIdTakesItsPlace) {
  testing_support::LogRecorder recorder;
  // Covers separators, path steps, line breaks, foreign schemes, misplaced dots, non-ASCII bytes
  // and excessive length. The id with a NUL needs its explicit length of 16 (11 + 1 + 4); without
  // it the string would end at the NUL and become the valid "com.example".
  const std::string hostile[] = {
      "x&y=1",
      "../../etc",
      "com.example.app%0d%0a",
      "com.example.app\r\nSet-Cookie: a=b",
      "javascript:alert(1)",
      "https://evil.example.net/",
      "com.example.app#frag",
      "com.example.app?id=other",
      "com..example",
      ".com.example",
      "com.example.",
      "",
      "com.exa mple",
      "com.\xc3\xa9xample",
      std::string("com.example\0evil", 16),
      std::string(151, 'a'),
  };
  for (const std::string& id : hostile) {
    // Encoding the id keeps its control characters and raw bytes out of the test output.
    SCOPED_TRACE(PercentEncode(id));
    EXPECT_EQ(Url(RuntimePlatform::Android, id), std::string(kAndroid) + kBuiltIn);
    EXPECT_EQ(Url(RuntimePlatform::IPhonePlayer, id), std::string(kIos) + kBuiltIn);
    EXPECT_FALSE(IsValidStoreId(id));
  }
  // Each of the 16 ids is tried on two platforms, so 32 errors are expected; the IsValidStoreId
  // calls must not add to them.
  EXPECT_EQ(recorder.Count(engine::LogType::Error, "the built-in id is used"), 2 * std::size(hostile));
  // One id contains a carriage return and a line feed. If it were logged raw, it could break an
  // entry in two and imitate a separate log line.
  for (const auto& entry : recorder.Entries()) EXPECT_EQ(entry.message.find_first_of("\r\n"), std::string::npos);
}

TEST(StoreUrlTest, WithoutAValidStoreHostThereIsNoStorePage) {
  testing_support::LogRecorder recorder;
  // The other platform's host is valid in the first two calls and must not stand in for the
  // missing one. A malformed host, as in the third call, gives the same warning as an empty one.
  EXPECT_EQ(BuildStoreUrl(RuntimePlatform::Android, "", "apps.example.com", "com.example.game", kBuiltIn), "");
  EXPECT_EQ(BuildStoreUrl(RuntimePlatform::IPhonePlayer, "play.example.com", "", "1", kBuiltIn), "");
  EXPECT_EQ(BuildStoreUrl(RuntimePlatform::Android, "evil.example/x?", "", "com.example.game", kBuiltIn), "");
  EXPECT_EQ(recorder.Count(engine::LogType::Warning, "No store host is configured"), 3);
}

TEST(StoreUrlTest, PercentEncodingKeepsOnlyUnreservedCharacters) {
  EXPECT_EQ(PercentEncode("com.example_app-1~"), "com.example_app-1~");
  EXPECT_EQ(PercentEncode("a&b=c/d%\r\n "), "a%26b%3Dc%2Fd%25%0D%0A%20");
  // Escaping works on bytes, not characters: this one letter is two bytes in UTF-8 and so becomes
  // two escapes.
  EXPECT_EQ(PercentEncode("\xc3\xa9"), "%C3%A9");
}

}  // namespace

namespace {

TEST(StoreUrlTest, AMarketPageIsBuiltOnlyForAPackageNameAtAConfiguredHost) {
  using Qelvane::Models::BuildMarketUrl;
  testing_support::LogRecorder recorder;
  EXPECT_EQ(BuildMarketUrl("play.example.com", "com.example.game"),
            "https://play.example.com/store/apps/details?id=com.example.game");
  EXPECT_EQ(BuildMarketUrl("play.example.com", "com.example.my_game2"),
            "https://play.example.com/store/apps/details?id=com.example.my_game2");
  // Package names are judged more strictly than store ids: "1234567890" makes a valid iOS page
  // above but is refused here, as are a name without a dot and a part that starts with a digit.
  const std::string refused[] = {"game",         "1234567890",     "com.1example", "com..example", ".com.example",
                                 "com.example.", "com.example&x=1", "../../etc",    "com.example/x", "",
                                 "com.exa mple", std::string(151, 'a') + ".b"};
  for (const std::string& name : refused) EXPECT_EQ(BuildMarketUrl("play.example.com", name), "") << name;
  // One error for each of the 12 refused names; the two accepted names before them must log none.
  EXPECT_EQ(recorder.Count(engine::LogType::Error, "is not a package name"), 12);
  EXPECT_EQ(BuildMarketUrl("", "com.example.game"), "") << "no host, no page";
  EXPECT_EQ(BuildMarketUrl("evil.example/x?", "com.example.game"), "");
}

}  // namespace
