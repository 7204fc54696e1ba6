/*
 * Checks how DeviceInfo derives the operating system name, model and unique id. The file paths it
 * reads are injected through DeviceInfoSources, so the tests point it at small files they write
 * themselves. Each test gets a fresh folder from SetUp, which TearDown removes with its contents.
 */
#include <gtest/gtest.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/device/DeviceInfo.h"
#include "tests/support/LogRecorder.h"

namespace {

using engine::DeviceInfo;
using engine::DeviceInfoSources;
using engine::LogType;

class DeviceInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder.
    folder_ = std::filesystem::temp_directory_path() / ("device-info-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  /// A file in the test's own folder holding text; returns its path.
  std::string Write(const std::string& name, const std::string& text) {
    const std::filesystem::path path = folder_ / name;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before DeviceInfo opens it.
    std::ofstream(path) << text;
    return path.string();
  }
  // No test creates a file of this name, so opening the path fails.
  std::string Missing() const { return (folder_ / "missing").string(); }

  std::filesystem::path folder_;
};

TEST_F(DeviceInfoTest, OperatingSystemNamesTheKernelReleaseAndMachine) {
  utsname system{};
  ASSERT_EQ(uname(&system), 0);
  EXPECT_EQ(DeviceInfo().OperatingSystem(), std::string(system.sysname) + " " + system.release + " " + system.machine);
}

TEST_F(DeviceInfoTest, ModelIsTheTrimmedProductNameOrDesktop) {
  EXPECT_EQ(DeviceInfo({.productNamePath = Write("product", "  ThinkPad X1 Carbon \n")}).Model(), "ThinkPad X1 Carbon");
  // Whitespace alone trims to nothing, which gives the same fallback as an absent file.
  EXPECT_EQ(DeviceInfo({.productNamePath = Write("blank", " \n")}).Model(), "Desktop");
  EXPECT_EQ(DeviceInfo({.productNamePath = Missing()}).Model(), "Desktop");
}

TEST_F(DeviceInfoTest, UniqueIdIsAStableHashThatHidesTheMachineId) {
  const std::string machineId = "4c4c4544003957108052b4c04f384d32";
  const std::string id = DeviceInfo({.machineIdPath = Write("id", machineId + "\n")}).UniqueId();
  // 64 hexadecimal digits hold 32 bytes, the size of a 256-bit hash.
  ASSERT_EQ(id.size(), 64u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(id.find(machineId), std::string::npos);
  EXPECT_EQ(DeviceInfo({.machineIdPath = Write("same", machineId)}).UniqueId(), id)
      << "the line break is not part of it";
  // The two machine ids differ only in the last digit, 2 against 3, and that must be enough to
  // change the result.
  EXPECT_NE(DeviceInfo({.machineIdPath = Write("other", "4c4c4544003957108052b4c04f384d33")}).UniqueId(), id);
}

TEST_F(DeviceInfoTest, AnUnreadableMachineIdIsLoggedAndGivesTheUnknownId) {
  testing_support::LogRecorder recorder;
  EXPECT_EQ(DeviceInfo({.machineIdPath = Missing()}).UniqueId(), "unknown-device");
  // An empty file opens without trouble but holds no id, so it takes the same fallback and logs
  // the same warning, which brings the count to two.
  EXPECT_EQ(DeviceInfo({.machineIdPath = Write("empty", "")}).UniqueId(), "unknown-device");
  EXPECT_EQ(recorder.Count(LogType::Warning, "Cannot read the machine id"), 2);
}

}  // namespace
