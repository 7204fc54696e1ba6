#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

class TempFolder;

/// A program run as a real child process, its standard output and standard error each caught in a file of its own,
/// so tests can tell the two apart, send it signals and wait for it with a bound on real time.
class ChildProcess {
 public:
  /// Starts the program with the arguments; environment entries ("NAME=value") are added to the test's own.
  ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
               const std::vector<std::string>& environment = {});
  /// Kills the program with SIGKILL when it still runs, and reaps it.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  /// One of the programs built beside the tests: $ZINTAR_TEST_BINARY_DIR/app/<name>.
  static std::filesystem::path BuiltProgram(const std::string& name);

  /// Whether the program was started.
  bool Started() const { return pid_ > 0; }
  /// Sends the signal, when the program still runs.
  void Signal(int signal);
  /// Waits up to the real seconds for standard error to hold the text; false when it did not by then, or the
  /// program ended without writing it.
  bool WaitForErrorText(const std::string& text, double seconds);
  /// Waits up to the real seconds for the program to end; its wait status, or none while it still runs.
  std::optional<int> Wait(double seconds);
  /// Waits up to the real seconds; the exit code when the program ended by exiting, else none.
  std::optional<int> WaitForExitCode(double seconds);

  /// Standard output so far.
  std::string Output() const;
  /// Standard error so far.
  std::string Errors() const;

 private:
  std::unique_ptr<TempFolder> folder_;
  pid_t pid_ = -1;
  std::optional<int> status_;
};

}  // namespace testing_support
