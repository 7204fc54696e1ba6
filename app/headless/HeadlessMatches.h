#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Event.h"
#include "engine/core/Ref.h"

namespace app {

class HeadlessGame;
class MatchTally;
class ScriptedShooter;

/// Who takes the human's shots.
enum class HumanShooter {
  Scripted,  ///< the scripted shooter swipes through the touch aiming
  Pointer,   ///< the event system's pointer (the window's mouse) drags on the touch area
};

/// Plays matches one after another in a headless game, as a player who presses play again after every match: each
/// gets a fresh lineup (the player's team and two distinct random bots), the scene controller builds it, the hub
/// starts it and the frames run until its celebration has ended. The human's shots come from a scripted shooter
/// through the touch aiming.
class HeadlessMatches {
 public:
  /// Simulated seconds a match may take, from the start to the end of its celebration, before it counts as hung.
  static constexpr double kMaxMatchSeconds = 15.0 * 60.0;

  /// Puts the authored content, the name and league controllers, the main camera and the touch area (with the
  /// scripted shooter unless the pointer shoots) into the game's scene.
  explicit HeadlessMatches(HeadlessGame& game, HumanShooter shooter = HumanShooter::Scripted);
  ~HeadlessMatches();
  HeadlessMatches(const HeadlessMatches&) = delete;
  HeadlessMatches& operator=(const HeadlessMatches&) = delete;

  /// Plays the next match to the end of its celebration, or to the time limit (logged as an error, and its line
  /// has no winner unless one had scored). Returns the match's line; none when stop turned true between two frames
  /// first, which leaves the match unfinished.
  std::optional<std::string> PlayMatch(const std::function<bool()>& stop);

  /// Builds and starts the next match; false (logged) when it cannot be built.
  bool BeginMatch();
  /// Whether the match begun last still runs: its celebration has not ended and it is within the time limit.
  bool MatchRunning() const;
  /// The line of the match begun last; logs an error when it did not end in time.
  std::string EndMatch();

  /// Matches begun so far.
  int Played() const { return played_; }
  /// Swipes the scripted shooter has started so far; 0 when the pointer shoots.
  int ScriptedSwipes() const;

 private:
  HeadlessGame& game_;
  int played_ = 0;
  int world_ = 0;
  long lastFrame_ = 0;
  bool celebrated_ = false;
  std::unique_ptr<MatchTally> tally_;
  engine::Ref<ScriptedShooter> scripted_;
  engine::Subscription celebration_;
};

}  // namespace app
