/*
 * Puts a program under test in a shell command, with the backend's address and the data folder
 * appended, and collects what it prints until it ends. The backend answers from its own thread, so
 * Run can block in this one while the program makes its requests.
 */
#include "tests/support/OnlineRun.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace testing_support {

void OnlineRun::OfferLeagueBoards() {
  engine::json::Object reply = LoopbackBackend::DefaultHandshakeReply();
  reply.Set("leaderboards", backend.LeaderboardsText());
  backend.AddPath(LoopbackBackend::kInitializePath, std::move(reply));
}

OnlineRun::Result OnlineRun::Run(const std::string& program, const std::string& arguments) {
  const char* binaryDir = std::getenv("ZINTAR_TEST_BINARY_DIR");
  const std::string binary = std::string(binaryDir != nullptr ? binaryDir : ".") + "/app/" + program;
  // The shell splits this text at spaces, so one arguments string can carry several options.
  const std::string command = binary + " " + arguments + " --online --backend-url " + backend.BaseUrl() +
                              " --data-dir " + dataFolder.Path().string() + " 2>&1";
  Result result;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  std::array<char, 512> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe) != nullptr) result.output += buffer.data();
  // pclose gives a wait status, from which WEXITSTATUS takes the code.
  const int status = pclose(pipe);
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  return result;
}

}  // namespace testing_support
