#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::ChildProcess;

constexpr double kRunSeconds = 300.0;

/// What the sqlite3 tool prints for the statement on the save; "<failed>" when it cannot run.
std::string Sql(const std::filesystem::path& folder, const std::string& statement) {
  const std::string command =
      "sqlite3 -batch -noheader " + (folder / "prefs.sqlite3").string() + " \"" + statement + "\" 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return "<failed>";
  std::string text;
  std::array<char, 256> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe) != nullptr) text += buffer.data();
  pclose(pipe);
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

std::string Saved(const std::filesystem::path& folder, const std::string& key) {
  return Sql(folder, "SELECT value FROM prefs WHERE key = '" + key + "'");
}

std::string ReadWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The schema lets these counters stand at the top of the 32-bit range; a match that ends there must neither
// overflow (the sanitizers of the test build stop the program on it) nor change what was loaded elsewhere.
TEST(HeadlessSaveBoundsTest, CountersAtTheTopOfTheirRangeStayThereWhenAMatchEnds) {
  testing_support::TempFolder folder;
  {
    ChildProcess first(ChildProcess::BuiltProgram("zintar-headless"),
                       {"--seconds", "1", "--offline", "--data-dir", folder.Path().string()});
    ASSERT_EQ(first.WaitForExitCode(kRunSeconds), 0) << first.Errors();
  }
  ASSERT_EQ(Sql(folder.Path(), "UPDATE prefs SET value = 2147483647 WHERE key IN ('PlayedMatchCount', "
                               "'TotalPlayCount', 'CurrentLeagueMatchCount', 'Level'); SELECT changes()"),
            "4");

  ChildProcess match(ChildProcess::BuiltProgram("zintar-headless"),
                     {"--matches", "1", "--seed", "7", "--data-dir", folder.Path().string()});
  ASSERT_EQ(match.WaitForExitCode(kRunSeconds), 0) << match.Errors();
  EXPECT_EQ(match.Errors().find("runtime error"), std::string::npos) << match.Errors();
  EXPECT_TRUE(match.Output().starts_with("MATCH match=1 ")) << match.Output();
  for (const char* key : {"PlayedMatchCount", "TotalPlayCount", "CurrentLeagueMatchCount", "Level"})
    EXPECT_EQ(Saved(folder.Path(), key), "2147483647") << key;
}

// Before, a FIFO here held the start for ever and a link to /dev/zero grew the process until the kernel killed it.
TEST(HeadlessSaveBoundsTest, AConfigFileThatIsNoRegularFileIsSetAsideAndTheRunGoesOn) {
  for (const bool fifo : {true, false}) {
    SCOPED_TRACE(fifo ? "FIFO" : "link to /dev/zero");
    testing_support::TempFolder folder;
    const std::filesystem::path config = folder.Path() / "config.json";
    if (fifo) {
      ASSERT_EQ(mkfifo(config.c_str(), 0644), 0);
    } else {
      std::filesystem::create_symlink("/dev/zero", config);
    }
    ChildProcess run(ChildProcess::BuiltProgram("zintar-headless"),
                     {"--seconds", "1", "--offline", "--data-dir", folder.Path().string()});
    ASSERT_EQ(run.WaitForExitCode(kRunSeconds), 0) << run.Errors();
    EXPECT_NE(run.Errors().find("cannot be read: the file is not a regular file; moved them to " + config.string() +
                                ".unreadable-"),
              std::string::npos)
        << run.Errors();
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(config)));
    EXPECT_NE(ReadWhole(config).find("\"productionBackendUrl\": \"\""), std::string::npos) << ReadWhole(config);
  }
}

}  // namespace
