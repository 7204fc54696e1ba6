#include "core/config/DeploymentSettings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/json/JsonText.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/TempFolder.h"

namespace {

using Qelvane::Models::DeploymentSettings;

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

class DeploymentSettingsTest : public ::testing::Test {
 protected:
  testing_support::LogRecorder recorder;
  testing_support::TempFolder folder;
  std::filesystem::path file = folder.Path() / "data" / "config.json";
};

TEST_F(DeploymentSettingsTest, TheFirstStartWritesEveryMemberEmptyAndRunsWithEmptyValues) {
  DeploymentSettings settings = DeploymentSettings::LoadOrCreate(folder.Path() / "data");
  EXPECT_EQ(engine::json::ToJson(settings), engine::json::ToJson(DeploymentSettings{}));
  engine::json::ParseResult written = engine::json::Parse(ReadFile(file));
  ASSERT_TRUE(written);
  const engine::json::Object& members = written.value->AsObject();
  const char* names[] = {"productionBackendUrl", "developmentBackendUrl", "androidStoreHost",
                         "iosStoreHost",         "socialAppId",           "pushSdkKey",
                         "pushTemplateTest",     "pushTemplateHourlyReward"};
  EXPECT_EQ(members.Size(), std::size(names));
  for (const char* name : names) {
    SCOPED_TRACE(name);
    ASSERT_NE(members.Find(name), nullptr);
    EXPECT_EQ(*members.Find(name), engine::json::Value(""));
  }
  EXPECT_TRUE(recorder.Contains(engine::LogType::Info, "with empty deployment settings"));
}

TEST_F(DeploymentSettingsTest, ALaterStartReadsWhatWasFilledInAndLeavesTheFileAlone) {
  DeploymentSettings::LoadOrCreate(folder.Path() / "data");
  const std::string filled =
      R"({"productionBackendUrl":"https://backend.example.com","androidStoreHost":"play.example.com",)"
      R"("pushTemplateTest":"t-1","unknown":true})";
  WriteFile(file, filled);
  DeploymentSettings settings = DeploymentSettings::LoadOrCreate(folder.Path() / "data");
  EXPECT_EQ(settings.productionBackendUrl, "https://backend.example.com");
  EXPECT_EQ(settings.androidStoreHost, "play.example.com");
  EXPECT_EQ(settings.pushTemplateTest, "t-1");
  EXPECT_EQ(settings.iosStoreHost, "") << "a member left out stays empty";
  EXPECT_EQ(ReadFile(file), filled);
}

TEST_F(DeploymentSettingsTest, AnUnreadableFileIsLoggedKeptAsItIsAndGivesEmptyValues) {
  for (const std::string text : {"{\"productionBackendUrl\": \"https://x", "[]", ""}) {
    SCOPED_TRACE(text);
    recorder.Clear();
    std::filesystem::create_directories(file.parent_path());
    WriteFile(file, text);
    DeploymentSettings settings = DeploymentSettings::LoadOrCreate(folder.Path() / "data");
    EXPECT_EQ(settings.productionBackendUrl, "");
    EXPECT_TRUE(recorder.Contains(engine::LogType::Error, "are not a JSON object"));
    EXPECT_EQ(ReadFile(file), text);
  }
}

TEST_F(DeploymentSettingsTest, AMemberOfTheWrongKindStaysEmpty) {
  std::filesystem::create_directories(file.parent_path());
  WriteFile(file, R"({"productionBackendUrl":42,"socialAppId":"app-1"})");
  DeploymentSettings settings = DeploymentSettings::LoadOrCreate(folder.Path() / "data");
  EXPECT_EQ(settings.productionBackendUrl, "");
  EXPECT_EQ(settings.socialAppId, "app-1");
}

}  // namespace
