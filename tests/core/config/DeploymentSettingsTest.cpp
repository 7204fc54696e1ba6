#include "core/config/DeploymentSettings.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/FileAccess.h"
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

/// The files beside config.json that an unreadable one was moved to.
std::vector<std::filesystem::path> MovedAside(const std::filesystem::path& file) {
  std::vector<std::filesystem::path> aside;
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
    if (entry.path().filename().string().starts_with("config.json.unreadable-")) aside.push_back(entry.path());
  return aside;
}

class DeploymentSettingsTest : public ::testing::Test {
 protected:
  testing_support::LogRecorder recorder;
  testing_support::TempFolder folder;
  std::filesystem::path file = folder.Path() / "data" / "config.json";
};

TEST_F(DeploymentSettingsTest, TheFirstStartWritesEveryMemberWithItsBuiltInValue) {
  DeploymentSettings settings = DeploymentSettings::LoadOrCreate(folder.Path() / "data");
  EXPECT_EQ(engine::json::ToJson(settings), engine::json::ToJson(DeploymentSettings{}));
  engine::json::ParseResult written = engine::json::Parse(ReadFile(file));
  ASSERT_TRUE(written);
  const engine::json::Object& members = written.value->AsObject();
  const std::pair<const char*, const char*> builtIn[] = {
      {"productionBackendUrl", ""},     {"developmentBackendUrl", ""},    {"androidStoreHost", ""},
      {"iosStoreHost", ""},             {"socialAppId", ""},              {"pushSdkKey", ""},
      {"pushTemplateTest", ""},         {"pushTemplateHourlyReward", ""}, {"attributionAppToken", "qk2wd7rn0x4p"},
      {"adBannerUnitId", ""},           {"adInterstitialUnitId", ""},     {"adRewardedVideoUnitId", ""},
      {"adAdapterUserId", ""},          {"adRevenueSource", ""}};
  EXPECT_EQ(members.Size(), std::size(builtIn));
  for (const auto& [name, value] : builtIn) {
    SCOPED_TRACE(name);
    ASSERT_NE(members.Find(name), nullptr);
    EXPECT_EQ(*members.Find(name), engine::json::Value(value));
  }
  EXPECT_TRUE(recorder.Contains(engine::LogType::Info, "with the built-in deployment settings"));
  for (const engine::LogEntry& entry : recorder.Entries())
    EXPECT_EQ(entry.message.find("qk2wd7rn0x4p"), std::string::npos) << entry.message;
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
  EXPECT_EQ(settings.attributionAppToken, "qk2wd7rn0x4p") << "a member left out keeps its built-in value";
  EXPECT_EQ(ReadFile(file), filled);

  WriteFile(file, R"({"attributionAppToken":"a1b2c3d4e5f6"})");
  EXPECT_EQ(DeploymentSettings::LoadOrCreate(folder.Path() / "data").attributionAppToken, "a1b2c3d4e5f6");
  WriteFile(file, R"({"attributionAppToken":""})");
  EXPECT_EQ(DeploymentSettings::LoadOrCreate(folder.Path() / "data").attributionAppToken, "")
      << "an empty token means no attribution SDK";
}

// Text that is not the settings (a write cut short by a full disk leaves an empty file) is kept beside and the file
// is written fresh, so the next start reads it.
TEST_F(DeploymentSettingsTest, AnUnreadableFileIsMovedAsideAndWrittenFresh) {
  for (const std::string text : {"{\"productionBackendUrl\": \"https://x", "[]", ""}) {
    SCOPED_TRACE(text);
    recorder.Clear();
    std::filesystem::remove_all(file.parent_path());
    std::filesystem::create_directories(file.parent_path());
    WriteFile(file, text);
    DeploymentSettings settings = DeploymentSettings::LoadOrCreate(folder.Path() / "data");
    EXPECT_EQ(settings.productionBackendUrl, "");
    EXPECT_TRUE(recorder.Contains(engine::LogType::Error, "are not a JSON object"));
    EXPECT_TRUE(recorder.Contains(engine::LogType::Error, "moved them to " + file.string() + ".unreadable-"));
    const std::vector<std::filesystem::path> aside = MovedAside(file);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), text);
    EXPECT_TRUE(engine::json::Parse(ReadFile(file))) << "written fresh";
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
  }
}

// A FIFO would wait for a writer for ever and /dev/zero never ends; neither is read, and each is replaced.
TEST_F(DeploymentSettingsTest, WhatIsNotARegularFileOfBoundedSizeIsMovedAsideUnreadAndWrittenFresh) {
  const std::function<void()> makers[] = {
      [&] { ASSERT_EQ(mkfifo(file.c_str(), 0644), 0); },
      [&] { std::filesystem::create_symlink("/dev/zero", file); },
      [&] {
        WriteFile(file, "{");
        std::filesystem::resize_file(file, engine::kMaxReadFileBytes + 1);
      },
  };
  for (const auto& make : makers) {
    recorder.Clear();
    std::filesystem::remove_all(file.parent_path());
    std::filesystem::create_directories(file.parent_path());
    make();
    DeploymentSettings settings = DeploymentSettings::LoadOrCreate(folder.Path() / "data");
    EXPECT_EQ(settings.productionBackendUrl, "");
    EXPECT_TRUE(recorder.Contains(engine::LogType::Error, "cannot be read: the file is"));
    EXPECT_EQ(MovedAside(file).size(), 1u);
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file)));
    EXPECT_TRUE(engine::json::Parse(ReadFile(file))) << "written fresh";
  }
}

// The kernel refuses every byte past a file size limit of zero, as a full disk does: no empty file may be left.
TEST_F(DeploymentSettingsTest, AFirstStartThatCannotWriteLeavesNoFileBehind) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit none{0, 0};
    setrlimit(RLIMIT_FSIZE, &none);
    DeploymentSettings::LoadOrCreate(folder.Path() / "data");
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
  DeploymentSettings::LoadOrCreate(folder.Path() / "data");
  EXPECT_TRUE(engine::json::Parse(ReadFile(file))) << "the next start writes it";
}

TEST_F(DeploymentSettingsTest, AMemberOfTheWrongKindStaysEmpty) {
  std::filesystem::create_directories(file.parent_path());
  WriteFile(file, R"({"productionBackendUrl":42,"socialAppId":"app-1"})");
  DeploymentSettings settings = DeploymentSettings::LoadOrCreate(folder.Path() / "data");
  EXPECT_EQ(settings.productionBackendUrl, "");
  EXPECT_EQ(settings.socialAppId, "app-1");
}

}  // namespace
