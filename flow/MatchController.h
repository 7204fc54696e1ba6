#pragma once

namespace Game::Scripts::Controllers {

/// One shooting match, from kick-off to its end.
class MatchController {
 public:
  /// Whether a match is being played; the back key reads it so that it never leaves a match.
  static bool IsMatchRunning() { return matchRunning_; }
  /// Set by the match lifecycle: true at kick-off, false when the match has ended.
  static void SetMatchRunning(bool running) { matchRunning_ = running; }

 private:
  static inline bool matchRunning_ = false;
};

}  // namespace Game::Scripts::Controllers
