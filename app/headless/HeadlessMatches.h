#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Ref.h"

namespace app {

class HeadlessGame;
class MatchTally;
class ScriptedPlayer;
class ScriptedShooter;

/// Who plays the human's part.
enum class HumanShooter {
  Scripted,  ///< the scripted player presses the screens' buttons and the scripted shooter swipes the shots
  Pointer,   ///< the event system's pointer (the window's mouse) does both
};

/// Follows the game's own loop through the hub (main menu, match, result panel, the next match by Continue or by
/// Home and play) and writes one line per match once its result is booked and its coins are paid. With the
/// scripted human, a scripted player presses the buttons and a scripted shooter takes the shots, as a finger
/// would; every draw comes from the engine's generator, so a seed replays the same lines.
class HeadlessMatches {
 public:
  /// Simulated seconds one match may take, from the previous line to its own, before it counts as hung.
  static constexpr double kMaxMatchSeconds = 15.0 * 60.0;

  /// Listens to the game of the given run (whose scene is in place) and adds the scripted human unless the pointer
  /// plays.
  explicit HeadlessMatches(HeadlessGame& game, HumanShooter shooter = HumanShooter::Scripted);
  ~HeadlessMatches();
  HeadlessMatches(const HeadlessMatches&) = delete;
  HeadlessMatches& operator=(const HeadlessMatches&) = delete;

  /// Runs frames until the next match's line is ready, or to the time limit (logged as an error; that line has no
  /// winner unless one had scored). Returns the line; none when stop turned true between two frames first, which
  /// leaves the match unfinished.
  std::optional<std::string> PlayMatch(const std::function<bool()>& stop);
  /// The lines of the matches booked since the last call, in order.
  std::vector<std::string> TakeLines();
  /// Runs frames until a match has kicked off (pressing play itself when the pointer plays, as a test or a
  /// picture run needs); false (logged) when none did within kMaxStartSeconds.
  bool BeginMatch();

  /// Simulated seconds BeginMatch waits for a kick-off.
  static constexpr double kMaxStartSeconds = 30.0;
  /// Whether the match kicked off last still runs: its line is not written yet and it is within the time limit.
  bool MatchRunning() const;
  /// The line of the match kicked off last (taken from the written lines); logs an error when it did not end in
  /// time.
  std::string EndMatch();

  /// Matches whose line was written so far.
  int Played() const { return played_; }
  /// Swipes the scripted shooter has started so far; 0 when the pointer plays.
  int ScriptedSwipes() const;
  /// Buttons the scripted player has pressed so far; 0 when the pointer plays.
  int ScriptedPresses() const;
  /// Has the scripted player look round the menu (the customization screen, then the premium shop) before it
  /// next presses play; nothing when the pointer plays.
  void TourMenu();

 private:
  void OnMatchStarted();
  void OnPanelOpened(const std::string& contentType);

  HeadlessGame& game_;
  int played_ = 0;
  int world_ = 0;
  long lastFrame_ = 0;
  std::unique_ptr<MatchTally> tally_;
  std::vector<std::string> lines_;
  engine::Ref<ScriptedShooter> scripted_;
  engine::Ref<ScriptedPlayer> player_;
  engine::Subscription matchStarted_;
  engine::Subscription panelOpened_;
};

}  // namespace app
