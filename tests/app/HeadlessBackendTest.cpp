/*
 * Starts the built headless program as a child process against a loopback backend, then judges the
 * run by its printed text and by the requests the backend recorded. The helper returns one string,
 * so a failed exit is written into that string as well.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>

#include "tests/support/LoopbackBackend.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::LoopbackBackend;

std::string RunHeadless(const std::string& arguments) {
  const char* binaryDir = std::getenv("ZINTAR_TEST_BINARY_DIR");
  const std::string binary = std::string(binaryDir != nullptr ? binaryDir : ".") + "/app/zintar-headless";
  std::string output;
  FILE* pipe = popen((binary + " " + arguments + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return output;
  std::array<char, 512> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe) != nullptr) output += buffer.data();
  const int status = pclose(pipe);
  // These words are the only trace of a failed exit the caller gets; the test searches for part of
  // them, so both texts must change together.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) output += "\n(the run did not exit with 0)";
  return output;
}

// Two simulated seconds run in a blink, but not while the handshake is out: its reply, one real second late, still
// arrives inside them.
TEST(HeadlessBackendTest, TheRunBringsTheGameUpAgainstTheBackendAndItsClockWaitsForALateHandshake) {
  LoopbackBackend backend;
  backend.AnswerLate(LoopbackBackend::kInitializePath, 1000);
  testing_support::TempFolder folder;
  const std::string output = RunHeadless("--seconds 2 --online --backend-url " + backend.BaseUrl() +
                                         " --data-dir " + folder.Path().string());
  // Exactly one request: a handshake sent again during the delay would make it two.
  EXPECT_EQ(backend.RequestsTo(LoopbackBackend::kInitializePath).size(), 1u) << output;
  EXPECT_NE(output.find("Initialization completed! PlayerId: "), std::string::npos) << output;
  EXPECT_NE(output.find("First frame finished!"), std::string::npos) << output;
  EXPECT_EQ(output.find("did not exit with 0"), std::string::npos) << output;
}

}  // namespace
