#pragma once

#include <string>

#include "tests/support/LoopbackBackend.h"
#include "tests/support/TempFolder.h"

namespace testing_support {

/// One of the game's programs run against a loopback backend, in a data folder of its own: the backend starts with
/// the helper, so a test sets its paths up first, then runs the program with "--online --backend-url" pointing at it.
class OnlineRun {
 public:
  /// What a run printed and how it ended.
  struct Result {
    std::string output;  ///< standard output and error, interleaved
    int exitCode = -1;   ///< -1 when the program did not exit normally
  };

  OnlineRun() = default;
  OnlineRun(const OnlineRun&) = delete;
  OnlineRun& operator=(const OnlineRun&) = delete;

  /// The handshake reply names the loopback league's boards, as a backend with leagues sends it.
  void OfferLeagueBoards();

  /// Runs the program (a name under the build's app folder, e.g. "zintar-headless") with these arguments and the
  /// online ones, waiting for it to end.
  Result Run(const std::string& program, const std::string& arguments);

  LoopbackBackend backend;
  TempFolder dataFolder;
};

}  // namespace testing_support
