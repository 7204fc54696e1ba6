#pragma once

#include <csignal>

namespace app {

/// Turns SIGTERM and SIGINT into a request to quit, which the programs' frame loops answer by leaving through the
/// normal quit path, so the save is written. A second such signal ends the program at once, as if nothing caught it.
/// The bring-up makes one, before anything else installs handlers, and it lives until the program returns.
class QuitSignals {
 public:
  /// Catches SIGTERM and SIGINT from now on.
  QuitSignals();
  /// Puts back the handlers there were before.
  ~QuitSignals();
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

  /// The signal that asked to quit, or 0 while none has.
  static int Received();
  /// The exit code of a program that quit on the signal: 128 plus its number, as the shell reports it.
  static int ExitCode(int signal) { return 128 + signal; }
  /// "SIGTERM", "SIGINT", or "a signal" for any other.
  static const char* Name(int signal);

 private:
  struct sigaction previousTerm_ {};
  struct sigaction previousInt_ {};
};

}  // namespace app
