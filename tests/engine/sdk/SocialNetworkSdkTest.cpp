/*
 * Checks that the shared social-network SDK drops app events before Init and records them after
 * it, with parameters of mixed types kept in insertion order. The SDK is a single instance, so the
 * first half needs a process in which Init has not run yet.
 */
#include "engine/sdk/SocialNetworkSdk.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "tests/support/LogRecorder.h"

namespace {

using engine::AppEventParameters;
using engine::LogType;
using engine::SocialNetworkSdk;

TEST(SocialNetworkSdkTest, AnAppEventBeforeTheStartIsDroppedAndAfterItIsLoggedWithItsParametersInOrder) {
  testing_support::LogRecorder recorder;
  SocialNetworkSdk& sdk = SocialNetworkSdk::Instance();
  sdk.LogAppEvent("Early", 1.0f, {});
  EXPECT_TRUE(sdk.LoggedAppEvents().empty());
  EXPECT_TRUE(recorder.Contains(LogType::Warning, "the app event \"Early\" was dropped"));

  sdk.Init("app-1", "en_US", {}, {});
  AppEventParameters parameters;
  // Inserted in an order that is not alphabetical, so a container that sorts its keys would fail
  // the check on keys().
  parameters.emplace("zone", std::string("5-10"));
  parameters.emplace("level", 7);
  parameters.emplace("coin", 12.5f);
  parameters.emplace("Result", engine::AppEventEnumValue{"Aborted", 1});
  sdk.LogAppEvent("Sample", 1.0f, parameters);
  ASSERT_EQ(sdk.LoggedAppEvents().size(), 1u);
  const engine::LoggedAppEvent& logged = sdk.LoggedAppEvents().front();
  EXPECT_EQ(logged.name, "Sample");
  EXPECT_EQ(logged.valueToSum, 1.0f);
  EXPECT_EQ(logged.parameters.keys(), (std::vector<std::string>{"zone", "level", "coin", "Result"}));
  EXPECT_EQ(std::get<int>(logged.parameters.at("level")), 7);
  // Strings are logged in quotes, an enum value by its name without its number, and 1.0f as plain
  // 1.
  EXPECT_TRUE(recorder.Contains(LogType::Info, "Social-network SDK: app event \"Sample\" (1) "
                                               "{zone: \"5-10\", level: 7, coin: 12.5, Result: Aborted}"));
}

}  // namespace
