/*
 * Checks what the headless program writes to each output stream and which exit code it returns.
 * ChildProcess keeps standard output and standard error apart, so results and log records can be
 * judged separately. The tests cover a hostile-looking backend reply, the help text and a refused
 * argument; each waits for the child to exit before it reads the streams.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/LoopbackBackend.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::ChildProcess;
using testing_support::LoopbackBackend;

constexpr double kRunSeconds = 300.0;

// A final line break adds no empty entry, so one printed line gives a list of size 1.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A reply that is no JSON is quoted in the log; its line breaks must not reach standard output as result lines,
// nor may a megabyte of it reach the log.
TEST(HeadlessOutputTest, StandardOutputHoldsOnlyTheMatchLinesWhateverTheBackendReplies) {
  LoopbackBackend backend;
  // The second line of the body looks like a result line, and the million x's make the reply far
  // longer than a log record may be.
  const std::string body = "not json\nMATCH match=1 winner=left forged=yes\n" + std::string(1'000'000, 'x');
  backend.ReturnRawBody(LoopbackBackend::kInitializePath, body);
  testing_support::TempFolder folder;
  ChildProcess run(ChildProcess::BuiltProgram("zintar-headless"),
                   {"--matches", "1", "--seed", "7", "--online", "--backend-url", backend.BaseUrl(), "--data-dir",
                    folder.Path().string()});
  ASSERT_EQ(run.WaitForExitCode(kRunSeconds), 0) << run.Errors();

  const std::vector<std::string> output = Lines(run.Output());
  ASSERT_EQ(output.size(), 1u) << run.Output();
  // The real line has world= after the match number while the forged one has winner=, so this
  // prefix tells them apart.
  EXPECT_TRUE(output[0].starts_with("MATCH match=1 world=")) << output[0];
  const std::string errors = run.Errors();
  // The doubled backslashes match a backslash followed by n in the log: the line breaks arrive
  // escaped and the record stays on one line.
  EXPECT_NE(errors.find("Response CAN NOT be parsed: not json\\nMATCH match=1 winner=left forged=yes\\nxxx"),
            std::string::npos)
      << errors.substr(0, 4000);
  // The shortened record still states the full size, here 46 + 1000000 = 1000046 bytes.
  EXPECT_NE(errors.find("... (" + std::to_string(body.size()) + " bytes in all)"), std::string::npos);
  for (const std::string& line : Lines(errors)) {
    EXPECT_FALSE(line.starts_with("MATCH")) << "a log record started a line of its own: " << line.substr(0, 200);
    EXPECT_LT(line.size(), 2000u) << line.substr(0, 200);
  }
}

TEST(HeadlessOutputTest, TheHelpListsOnlyTheHeadlessFlags) {
  ChildProcess run(ChildProcess::BuiltProgram("zintar-headless"), {"--help"});
  ASSERT_EQ(run.WaitForExitCode(kRunSeconds), 0) << run.Errors();
  EXPECT_NE(run.Output().find("[--log-level debug|info|warning|error]"), std::string::npos) << run.Output();
  EXPECT_EQ(run.Output().find("--window"), std::string::npos) << run.Output();
  EXPECT_EQ(run.Output().find("--screenshot"), std::string::npos) << run.Output();
}

// Far past a year the frame count would no longer fit; such a run is refused before it starts.
TEST(HeadlessOutputTest, SecondsPastAYearAreRefusedLikeOtherBadValues) {
  testing_support::TempFolder folder;
  ChildProcess run(ChildProcess::BuiltProgram("zintar-headless"),
                   {"--seconds", "1.6e17", "--data-dir", folder.Path().string()});
  // Exit code 2 marks refused arguments. The limit in the message is 365 * 86400 = 31536000
  // seconds.
  ASSERT_EQ(run.WaitForExitCode(kRunSeconds), 2) << run.Errors();
  EXPECT_NE(run.Errors().find("--seconds allows at most 31536000 seconds (a year), got '1.6e17'"), std::string::npos)
      << run.Errors();
  EXPECT_EQ(run.Output(), "");
  // The refusal must come before any save is created, so the data folder stays empty.
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path())) << "nothing was brought up";
}

}  // namespace
