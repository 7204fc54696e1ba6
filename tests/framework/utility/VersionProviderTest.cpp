/*
 * Checks that the version data is one shared object with default values.
 */
#include <gtest/gtest.h>

#include "framework/utility/VersionProvider.h"

namespace {

TEST(VersionProviderTest, InstanceStartsWithTheDefaultsAndKeepsWhatIsSet) {
  VersionProvider& version = VersionProvider::Instance();
  EXPECT_EQ(version.Commit(), "none-auto");
  EXPECT_EQ(version.BuildNumber(), 1);
  // The new values stay in the shared object, so the defaults have to be read before this.
  version.SetCommit("3f2a9c1");
  version.SetBuildNumber(42);
  EXPECT_EQ(&VersionProvider::Instance(), &version);
  EXPECT_EQ(VersionProvider::Instance().Commit(), "3f2a9c1");
  EXPECT_EQ(VersionProvider::Instance().BuildNumber(), 42);
}

}  // namespace
