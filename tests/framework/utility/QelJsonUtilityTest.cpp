/*
 * Checks that JSON text is placed as it stands under one quoted name, even an empty one.
 */
#include <gtest/gtest.h>

#include "framework/utility/QelJsonUtility.h"

namespace {

using Qelvane::Plugins::Utility::QelJsonUtility::WrapAsObject;

TEST(QelJsonUtilityTest, WrapAsObjectPutsTheValueUnderOneQuotedMember) {
  EXPECT_EQ(WrapAsObject("items", "[1, 2]"), "{ \"items\": [1, 2] }");
  EXPECT_EQ(WrapAsObject("", "\"x\""), "{ \"\": \"x\" }");
}

}  // namespace
