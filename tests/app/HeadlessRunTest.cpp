/*
 * Runs the built headless game as a child process and judges it from outside, by its exit code,
 * its printed text and the files it leaves. The tests differ in the flags they pass to one helper,
 * which starts the program through the shell and collects what it prints until it ends.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

#include "tests/support/TempFolder.h"

namespace {

struct Result {
  int exitCode = -1;
  std::string output;
};

Result RunHeadless(const std::string& arguments) {
  const char* binaryDir = std::getenv("ZINTAR_TEST_BINARY_DIR");
  const std::string binary = std::string(binaryDir != nullptr ? binaryDir : ".") + "/app/zintar-headless";
  Result result;
  // The shell splits the arguments, so a path with spaces would break apart. Standard error joins
  // the captured text, so the tests can search messages from either stream.
  FILE* pipe = popen((binary + " " + arguments + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return result;
  std::array<char, 512> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe) != nullptr) result.output += buffer.data();
  // pclose waits for the child and gives a wait status, which holds an exit code only after a
  // normal exit.
  const int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

TEST(HeadlessRunTest, RunsTheSimulatedSecondsAndQuitsWithTheSaveInItsDataFolder) {
  testing_support::TempFolder folder;
  Result result = RunHeadless("--seconds 2 --seed 7 --offline --data-dir " + folder.Path().string());
  EXPECT_EQ(result.exitCode, 0) << result.output;
  // Two simulated seconds at 60 frames each make 120.
  EXPECT_NE(result.output.find("running 120 frames"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("quit after 120 frames"), std::string::npos) << result.output;
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / "prefs.sqlite3"));
  EXPECT_NE(result.output.find("Content: field 'Meadow'"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("Content: field 'Harbour'"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("content check passed"), std::string::npos) << result.output;
}

TEST(HeadlessRunTest, ABadValueStopsWithAClearMessage) {
  Result result = RunHeadless("--seconds soon");
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.output.find("--seconds needs a positive number of seconds, got 'soon'"), std::string::npos)
      << result.output;
}

TEST(HeadlessRunTest, WindowFlagsAreRefusedWithoutAWindow) {
  // One flag per run, so each must be refused on its own.
  for (const char* flags : {"--window 320x180", "--screenshot out.png", "--screenshots shots"}) {
    Result result = RunHeadless(flags);
    EXPECT_EQ(result.exitCode, 2) << flags;
    EXPECT_NE(result.output.find("--window, --screenshot and --screenshots are for the windowed game (zintar)"), std::string::npos)
        << result.output;
  }
}

}  // namespace
