/*
 * Pins down how deployment settings, an optional command-line URL and the build type turn into the
 * values the game reads about its backend, stores, platform and version. Settings go in through a
 * static setter and come out through static getters, so a case installs what it needs before it
 * reads. A refused URL or host shows up as an empty string plus a logged error, which is why those
 * cases create the recorder before calling the setter.
 */
#include "core/config/QelGameConfig.h"

#include <gtest/gtest.h>

#include "core/GameBaseController.h"
#include "core/gm/QelGm.h"
#include "tests/support/LogRecorder.h"

namespace {

using Qelvane::Models::DeploymentSettings;
using Qelvane::Models::QelGameConfig;

// Fills both URL fields with the same value, so the expected result does not depend on which of
// the two the build picks.
DeploymentSettings WithBackend(const char* url) {
  DeploymentSettings settings;
  settings.productionBackendUrl = url;
  settings.developmentBackendUrl = url;
  return settings;
}

TEST(QelGameConfigTest, TheBackendUrlOfTheSettingsIsUsedAndTheTrackerLiesBelowIt) {
  // The trailing slash has to be dropped on the way in; otherwise appending "/tracker" would give
  // a double slash.
  QelGameConfig::SetDeploymentSettings(WithBackend("https://backend.example.com/"));
  EXPECT_EQ(QelGameConfig::QelReportingServerUrl(), "https://backend.example.com");
  EXPECT_EQ(Qelvane::Plugins::QelGameMaster::QelGm::QelGmTrackerUrl(), "https://backend.example.com/tracker");
}

TEST(QelGameConfigTest, TheCommandLineUrlReplacesTheSettingsOne) {
  // Plain http is accepted here for a loopback address, while the next case refuses it for a
  // public host name.
  QelGameConfig::SetDeploymentSettings(WithBackend("https://backend.example.com"), "http://127.0.0.1:8081");
  EXPECT_EQ(QelGameConfig::QelReportingServerUrl(), "http://127.0.0.1:8081");
}

TEST(QelGameConfigTest, ABackendUrlThatIsNotHttpsIsRefusedAndTheGameRunsWithoutABackend) {
  for (const char* bad : {"http://backend.example.com", "ftp://backend.example.com", "backend.example.com"}) {
    SCOPED_TRACE(bad);
    testing_support::LogRecorder recorder;
    // The settings hold a valid https URL, so the empty result proves that a refused command-line
    // URL does not fall back to them.
    QelGameConfig::SetDeploymentSettings(WithBackend("https://backend.example.com"), bad);
    EXPECT_EQ(QelGameConfig::QelReportingServerUrl(), "");
    EXPECT_TRUE(recorder.Contains(engine::LogType::Error, "backend URL is refused"));
    EXPECT_TRUE(recorder.Contains(engine::LogType::Error, "the game runs offline"));
  }
}

TEST(QelGameConfigTest, WithoutABackendUrlTheTrackerUrlIsEmpty) {
  QelGameConfig::SetDeploymentSettings(DeploymentSettings{});
  EXPECT_EQ(Qelvane::Plugins::QelGameMaster::QelGm::QelGmTrackerUrl(), "");
}

TEST(QelGameConfigTest, AStoreHostThatIsNotABareHostNameIsRefused) {
  testing_support::LogRecorder recorder;
  DeploymentSettings settings;
  // The slash, question mark and equals sign make this more than a host name. Just this field is
  // cleared; the valid iOS host beside it survives.
  settings.androidStoreHost = "evil.example/path?x=";
  settings.iosStoreHost = "apps.example.com";
  QelGameConfig::SetDeploymentSettings(settings);
  EXPECT_EQ(QelGameConfig::Deployment().androidStoreHost, "");
  EXPECT_EQ(QelGameConfig::Deployment().iosStoreHost, "apps.example.com");
  EXPECT_TRUE(recorder.Contains(engine::LogType::Error, "Android store host"));
}

TEST(QelGameConfigTest, TheDesktopReportsTheSimulatedPlatformAndTheBuildsVersion) {
  Qelvane::Controllers::GameBaseController::SimulatePlatform = 4;
  EXPECT_EQ(QelGameConfig::PlatformId(), 4);
  EXPECT_FLOAT_EQ(QelGameConfig::ClientVersion(), 1.0f);
#ifdef NDEBUG
  EXPECT_EQ(QelGameConfig::Environment(), 3);
#else
  EXPECT_EQ(QelGameConfig::Environment(), 1);
#endif
}

TEST(QelGameConfigTest, OnlyAParsedVersionBelowTheMinimumIsOlderAndAnUnreadableOneCountsAsUpToDate) {
  struct Case {
    const char* version;
    float minimum;
    bool older;
    bool logged;
  };
  // Versions compare as decimal numbers, not part by part: 1.12 is below 1.2 although twelve is
  // more than two. "1.2.3" is paired with 9.0 because reading just its "1.2" prefix would make it
  // older; the whole text must parse.
  const Case cases[] = {
      {"1.12", 1.2f, true, false}, {"1.2", 1.2f, false, false}, {"1.3", 1.2f, false, false},
      {"abc", 0.1f, false, true},  {"", 0.1f, false, true},     {"1.2.3", 9.0f, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    testing_support::LogRecorder recorder;
    EXPECT_EQ(QelGameConfig::IsClientOlderThan(c.minimum, c.version), c.older);
    EXPECT_EQ(recorder.Contains(engine::LogType::Warning, "is not a decimal number; the client counts as up to date."),
              c.logged);
  }
}

}  // namespace
