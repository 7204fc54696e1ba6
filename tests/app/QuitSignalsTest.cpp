#include <gtest/gtest.h>
#include <signal.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::ChildProcess;

constexpr double kStartSeconds = 300.0;
constexpr double kQuitSeconds = 120.0;
constexpr double kTicksPerSecond = 1e7;

/// One value of the save, as the sqlite3 tool prints it; empty when there is none.
std::string SavedValue(const std::filesystem::path& folder, const std::string& key) {
  const std::string command = "sqlite3 -batch -noheader " + (folder / "prefs.sqlite3").string() +
                              " \"SELECT value FROM prefs WHERE key = '" + key + "'\" 2>&1";
  std::string value;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return value;
  std::array<char, 256> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe) != nullptr) value += buffer.data();
  pclose(pipe);
  while (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

/// The frame count of the "<signal> received; quit after N frames" line.
std::optional<long> FramesAtQuit(const std::string& errors, const std::string& signal) {
  const std::string marker = signal + " received; quit after ";
  const size_t at = errors.find(marker);
  if (at == std::string::npos) return std::nullopt;
  return std::atol(errors.c_str() + at + marker.size());
}

/// Expects the quit path to have written the save: the last active time is stamped at the quit, as many simulated
/// seconds after the launch as the run played.
void ExpectSavedAtQuit(const std::filesystem::path& folder, long frames) {
  const std::string launched = SavedValue(folder, "InitialLaunchTime");
  const std::string active = SavedValue(folder, "LastActiveAt");
  ASSERT_FALSE(launched.empty() || active.empty()) << launched << " / " << active;
  const double seconds = (std::stod(active) - std::stod(launched)) / kTicksPerSecond;
  EXPECT_NEAR(seconds, static_cast<double>(frames) / 60.0, 0.05);
}

struct SignalCase {
  int signal;
  const char* name;
};
const SignalCase kSignals[] = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}};

TEST(QuitSignalsTest, TheHeadlessRunQuitsThroughTheQuitPathOnEitherSignal) {
  for (const SignalCase& sent : kSignals) {
    SCOPED_TRACE(sent.name);
    testing_support::TempFolder folder;
    ChildProcess run(ChildProcess::BuiltProgram("zintar-headless"),
                     {"--seconds", "100000", "--seed", "7", "--offline", "--data-dir", folder.Path().string()});
    ASSERT_TRUE(run.WaitForErrorText("running 6000000 frames", kStartSeconds)) << run.Errors();
    run.Signal(sent.signal);
    ASSERT_EQ(run.WaitForExitCode(kQuitSeconds), 128 + sent.signal) << run.Errors();
    const std::optional<long> frames = FramesAtQuit(run.Errors(), sent.name);
    ASSERT_TRUE(frames) << run.Errors();
    ExpectSavedAtQuit(folder.Path(), *frames);
  }
}

// The signal lands inside a match: the unfinished match prints no line, the finished ones theirs.
TEST(QuitSignalsTest, MatchesStopBetweenTwoFramesAndPrintOnlyFinishedMatches) {
  testing_support::TempFolder folder;
  ChildProcess run(ChildProcess::BuiltProgram("zintar-headless"),
                   {"--matches", "1000", "--seed", "7", "--data-dir", folder.Path().string()});
  ASSERT_TRUE(run.WaitForErrorText("playing 1000 matches", kStartSeconds)) << run.Errors();
  run.Signal(SIGTERM);
  ASSERT_EQ(run.WaitForExitCode(kQuitSeconds), 128 + SIGTERM) << run.Errors();
  const std::optional<long> frames = FramesAtQuit(run.Errors(), "SIGTERM");
  ASSERT_TRUE(frames) << run.Errors();
  ExpectSavedAtQuit(folder.Path(), *frames);
  const std::string output = run.Output();
  EXPECT_TRUE(output.empty() || output.starts_with("MATCH match=1 ")) << output;
  EXPECT_EQ(output.find("MATCH match=1000 "), std::string::npos) << output;
}

// A screenshot run pumps no window events, so only our own handling of the signal can end it.
TEST(QuitSignalsTest, AScreenshotRunQuitsOnSigtermWithTheSaveWrittenAndNoPicture) {
  testing_support::TempFolder folder;
  const std::filesystem::path picture = folder.Path() / "out.png";
  ChildProcess run(ChildProcess::BuiltProgram("zintar"),
                   {"--screenshot", picture.string(), "--seconds", "100000", "--window", "320x180", "--seed", "7",
                    "--offline", "--data-dir", folder.Path().string()},
                   {"SDL_VIDEODRIVER=offscreen", "ASAN_OPTIONS=detect_leaks=0"});
  const bool started = run.WaitForErrorText("content check", kStartSeconds);
  if (run.Errors().find("no window could be opened") != std::string::npos)
    GTEST_SKIP() << "SDL's offscreen video driver cannot make a GL 3.3 core window here:\n" << run.Errors();
  ASSERT_TRUE(started) << run.Errors();
  run.Signal(SIGTERM);
  ASSERT_EQ(run.WaitForExitCode(kQuitSeconds), 128 + SIGTERM) << run.Errors();
  const std::optional<long> frames = FramesAtQuit(run.Errors(), "SIGTERM");
  ASSERT_TRUE(frames) << run.Errors();
  ExpectSavedAtQuit(folder.Path(), *frames);
  EXPECT_FALSE(std::filesystem::exists(picture));
}

// The live window runs on real time, so the quit is known by its line and a last active time stamped after the launch.
TEST(QuitSignalsTest, TheLiveWindowQuitsOnSigintWithTheSaveWritten) {
  testing_support::TempFolder folder;
  ChildProcess run(ChildProcess::BuiltProgram("zintar"),
                   {"--window", "320x180", "--seed", "7", "--offline", "--data-dir", folder.Path().string()},
                   {"SDL_VIDEODRIVER=offscreen", "ASAN_OPTIONS=detect_leaks=0"});
  const bool started = run.WaitForErrorText("content check", kStartSeconds);
  if (run.Errors().find("no window could be opened") != std::string::npos)
    GTEST_SKIP() << "SDL's offscreen video driver cannot make a GL 3.3 core window here:\n" << run.Errors();
  ASSERT_TRUE(started) << run.Errors();
  run.Signal(SIGINT);
  ASSERT_EQ(run.WaitForExitCode(kQuitSeconds), 128 + SIGINT) << run.Errors();
  EXPECT_TRUE(FramesAtQuit(run.Errors(), "SIGINT")) << run.Errors();
  const std::string launched = SavedValue(folder.Path(), "InitialLaunchTime");
  const std::string active = SavedValue(folder.Path(), "LastActiveAt");
  ASSERT_FALSE(launched.empty() || active.empty()) << launched << " / " << active;
  EXPECT_GT(std::stoll(active), std::stoll(launched));
}

}  // namespace
