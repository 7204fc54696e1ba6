#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/models/TeamData.h"
#include "engine/base/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Stopwatch.h"
#include "engine/routine/Routine.h"
#include "flow/GameState.h"
#include "flow/MatchStatistics.h"
#include "framework/log/QelLog.h"

namespace Qelvane::Plugins::QelAd {
enum class AdFormat : int32_t;
enum class AdUserResult : int32_t;
}  // namespace Qelvane::Plugins::QelAd
namespace Game::Scripts::Behaviours::Field {
class GameFieldBehaviour;
}
namespace Game::Zintar::Scripts::Behaviours {
class PlayerBehaviour;
}
namespace Game::Zintar::Scripts::Models {
class ShooterStageModel;
}

namespace Game::Scripts::Controllers {

/// One match of three shooters on an instantiated field, from the play button to the celebration after the last
/// goal: it counts every stage a shooter clears, ends the match after the final stage and books the match counters.
/// The scene controller builds a new one for every match and disposes the previous one.
class MatchController {
 public:
  /// Whether a match is being played (from kick-off until it ended); the back key reads it so that it never leaves
  /// a match.
  static bool IsMatchRunning() { return matchRunning_; }
  /// Sets the running flag; the match lifecycle sets it at kick-off and clears it at the end.
  static void SetMatchRunning(bool running) { matchRunning_ = running; }

  /// Raised at kick-off, once the state is Playing.
  static engine::EventView<> KickOffDone();
  /// Raised when a match starts, after kick-off and after the match listens to the race.
  static engine::EventView<> MatchStarted();
  /// Raised each time a shooter clears a stage before the match is over, after its side's score was raised.
  static engine::EventView<Zintar::Scripts::Behaviours::PlayerBehaviour&> GoalScored();
  /// Raised with a copy of the record once the match has ended and its counters are booked.
  static engine::EventView<const Models::MatchStatistics&> MatchEnded();
  /// Raised with a copy of the record when the celebration wait after the last goal is over.
  static engine::EventView<const Models::MatchStatistics&> CelebrationEnded();
  /// Never raised; the in-match panel listens to it.
  static engine::EventView<> TimeUp();

  /// Builds the match: bot 1 becomes the last matched player, the human shooter wears playerData and the two bot
  /// shooters bot1Data and bot2Data, the record starts at 0 for each, then the race readies the field's stages.
  MatchController(Behaviours::Field::GameFieldBehaviour& gameField, const Models::TeamData& playerData,
                  const Models::TeamData& bot1Data, const Models::TeamData& bot2Data);
  /// Drops every handler and pending wait of the match.
  ~MatchController();
  MatchController(const MatchController&) = delete;
  MatchController& operator=(const MatchController&) = delete;

  /// Readies the match right before it starts: state Playing, and the quests' progress noted.
  void PrepareMatch();
  /// Kick-off, then listens to pause, focus and the race's stage clears, raises MatchStarted and starts the
  /// stopwatch.
  void StartMatch();
  /// State Playing, the running flag set, the match's length measured from now, then KickOffDone.
  void KickOff();
  /// Ends the match once: books the durations and the result, stops listening to the race and begins the
  /// celebration; nothing when already over.
  void EndMatch();
  /// Stops listening to the race's stage clears.
  void Dispose();
  /// While Playing, freezes the game's time (pause) or lets it run again.
  void TogglePause(bool pause);

  /// A shooter cleared a stage (last: the final one): its side scores, and after the final stage the match ends a
  /// moment later (the net-hit wait, in real time).
  void OnShootingStageFinished(const Zintar::Scripts::Models::ShooterStageModel& model, bool last);
  /// While Playing, the game's time stops while the application is paused; a resume while the interstitial is
  /// awaited opens the end screens.
  void OnPauseStateChanged(bool paused);
  /// While Playing, the game's time stops while the application has no focus; a regained focus while the
  /// interstitial is awaited opens the end screens.
  void OnFocusStateChanged(bool hasFocus);
  /// The interstitial started: its time-out is stopped and its end awaited.
  void QelAdOnAdStarted(Qelvane::Plugins::QelAd::AdFormat format, const std::string& key);
  /// The interstitial ended, whatever its result: the end screens open.
  void OnAdFinished(Qelvane::Plugins::QelAd::AdFormat format, const std::string& key,
                    Qelvane::Plugins::QelAd::AdUserResult result);
  /// Pays a win's coins and queues the end screens, once per match; recovered: the interstitial's events were
  /// missed (GameRecoveredAfterAd is raised).
  void OpenEndGamePanels(bool recovered);

  /// The key of the wait for the interstitial to start.
  static constexpr const char* kInterstitialWaitKey = "WaitForInterstitial";
  /// Real seconds the interstitial may take to start while the in-match panel is shown.
  static constexpr float kInterstitialWaitSeconds = 5.0f;

  /// Where the match stands.
  Models::GameState State() const { return state_; }
  /// Sets where the match stands.
  void SetState(Models::GameState state) { state_ = state; }
  /// The player's wins in the current world when the match ended, before its result was booked.
  int PrevWinCount() const { return prevWinCount_; }
  /// The player's world when the match ended, before its result was booked.
  int PrevWorld() const { return prevWorld_; }
  /// The player's level when the match ended, before its result was booked.
  int PrevLevel() const { return prevLevel_; }
  /// True from the interstitial request until the end screens open.
  bool WaitingForAd() const { return waitingForAd_; }
  /// A copy of the match record.
  Models::MatchStatistics MatchStatistics() const { return statistics_; }

  /// The field of this match, or null once destroyed; valid until the end of the frame.
  Behaviours::Field::GameFieldBehaviour* GameField() const;
  /// The field's human shooter, or null; valid until the end of the frame.
  Zintar::Scripts::Behaviours::PlayerBehaviour* Player() const;
  /// The field's first bot shooter, or null; valid until the end of the frame.
  Zintar::Scripts::Behaviours::PlayerBehaviour* Bot1() const;
  /// The field's second bot shooter, or null; valid until the end of the frame.
  Zintar::Scripts::Behaviours::PlayerBehaviour* Bot2() const;

 private:
  /// The field's bot shooter at index, or null.
  Zintar::Scripts::Behaviours::PlayerBehaviour* Bot(size_t index) const;
  /// Books the counters, raises MatchEnded, waits for the celebration and raises CelebrationEnded; stops early when
  /// the match is gone.
  static engine::Routine EndRoutine(std::weak_ptr<MatchController*> match);
  /// The counters of a played match and the previous win count, world and level.
  void BookMatchCounters();
  /// Asks for the interstitial and waits for it to start, at most kInterstitialWaitSeconds while the in-match
  /// panel is shown.
  void BeginInterstitialWait();
  /// The interstitial did not start in time: the end screens open, provided the in-match panel is still shown.
  void OnInterstitialWaitOver();
  /// A resume or a regained focus while the interstitial is awaited: its events were lost in the background.
  void RecoverFromMissedAd();

  static inline bool matchRunning_ = false;
  engine::Ref<Behaviours::Field::GameFieldBehaviour> gameField_;
  Models::MatchStatistics statistics_;
  Models::GameState state_ = Models::GameState::Playing;
  /// Real time of the match; read and reset when it ends.
  engine::Stopwatch stopwatch_;
  /// Real time from kick-off; the match's whole length when it ends.
  engine::Stopwatch sinceKickOff_;
  /// The daily quests' displayed progress when the match was readied (only while quests are on).
  std::vector<int> questProgressSnapshot_;
  int prevWinCount_ = 0;
  int prevWorld_ = 0;
  int prevLevel_ = 0;
  bool waitingForAd_ = false;
  bool endPanelsOpened_ = false;
  /// Read by the delayed end and the end routine, so that neither touches a match already destroyed.
  std::shared_ptr<MatchController*> self_;
  engine::Subscription stageFinished_;
  engine::Subscription pauseChanged_;
  engine::Subscription focusChanged_;
  engine::Subscription adStarted_;
  engine::Subscription adFinished_;
  Qelvane::Plugins::QelLog::QelLog Log{"MatchController", Qelvane::Plugins::QelLog::DebugLevels::Debug};
};

}  // namespace Game::Scripts::Controllers
