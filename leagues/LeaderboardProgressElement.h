#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Ease.h"
#include "framework/log/QelLog.h"
#include "leagues/LeaderboardProgressPanelParams.h"
#include "leagues/LeaderboardScrollerElement.h"

namespace engine {
class GameObject;
}

namespace Game::Scripts::Views::Elements {

class LeaderboardCellView;

/// The player's league table inside the result screen after a won match. It rewinds the player's row to where it
/// stood before the match (its previous place, its score less the match's points), then plays the change: the row
/// swells, slides to its new place while the rows it passes shift by one row (two across a zone line), counts its
/// score and rank to the new values and shrinks back; then the table takes its final order. Every failure is a
/// reason through FailedToLoadLeaderboard followed by AnimationFinished, so the owner's sequence never stalls.
class LeaderboardProgressElement : public engine::Component {
 public:
  /// Routine keys: one animation and one movement wait at a time.
  static constexpr const char* kAnimationRoutineKey = "AnimationCoroutine";
  static constexpr const char* kMovementRoutineKey = "LPEMovementRoutine";

  /// The table (authored).
  engine::Ref<LeaderboardScrollerElement> Scroller;
  /// A stand-alone copy of the player's row, for a previous place out of sight (authored).
  engine::Ref<LeaderboardCellView> DummyPlayerCell;
  /// Where that copy starts: above the table for a drop, below it for a climb (authored).
  engine::Ref<engine::GameObject> DummyCellDefaultPositionUp;
  engine::Ref<engine::GameObject> DummyCellDefaultPositionDown;
  /// Seconds of game time before the movement starts.
  float Delay = 0.4f;
  /// Scale of the moving row.
  engine::Vector3 ScaleAmount{1.08f, 1.08f, 1.0f};
  /// Seconds of the swell and of the shrink, and their ease.
  float ScaleDuration = 0.25f;
  engine::tween::Ease ScaleEase = engine::tween::Ease::OutBack;
  /// Seconds of the slide, of the passing rows' shift and of the counting score and rank.
  float MovementDuration = 1.0f;

  /// Raised with the reason when the board cannot be played; AnimationFinished follows.
  engine::EventView<const std::string&> FailedToLoadLeaderboard() { return failedToLoadLeaderboard_.View(); }
  /// Raised when the play has ended, also after a failure.
  engine::EventView<> AnimationFinished() { return animationFinished_.View(); }

  /// Takes the board, rewinds the player's row and starts the play; returns at once.
  void Initialize(const Models::LeaderboardProgressPanelParams& params);
  /// Clears and hides the table, hides the copy and stops the play (running tweens finish on their own).
  void Dispose();
  /// The board being played; empty while idle.
  const std::optional<Models::LeaderboardProgressPanelParams>& Params() const { return params_; }
  /// The element's own rows, separators included once the table is loaded.
  const LeagueRows& LeaderboardData() const { return leaderboardData_; }
  /// The player's new and previous index in those rows.
  int PlayerNewIndex() const { return playerNewIndex_; }
  int PlayerPreviousIndex() const { return playerPreviousIndex_; }

 protected:
  virtual void OnFailedToLoadData() {}
  virtual void OnAnimationComplete();

 private:
  using ScrollAnimation = std::function<engine::Routine(std::function<void()> onComplete)>;

  void Fail(const std::string& reason);
  void StartAnimation();
  /// Moves the row at from to to and numbers every table row on from the first row's rank.
  void MovePlayerRow(int from, int to);
  engine::Routine CloseDistanceAnimation(std::function<void()> onComplete);
  engine::Routine FarDistanceAnimation(std::function<void()> onComplete);
  /// Swell, slide with the passed rows, shrink.
  engine::Routine PlayMove(LeaderboardCellView& moving, int direction, engine::Vector3 end);
  engine::Routine CellMovement(LeaderboardCellView& moving, int direction, engine::Vector3 end);
  /// Puts the rows into their final order and gives them to the table again.
  void ResetAnimation();
  int Direction() const { return playerPreviousIndex_ >= playerNewIndex_ ? 1 : -1; }

  std::optional<Models::LeaderboardProgressPanelParams> params_;
  LeagueRows leaderboardData_;
  int playerNewIndex_ = 0;
  int playerPreviousIndex_ = 0;
  int promotionRank_ = -1;
  int relegationRank_ = -1;
  float playerCurrentScore_ = 0.0f;
  ScrollAnimation closeDistanceAnimation_;
  ScrollAnimation farDistanceAnimation_;
  engine::Event<const std::string&> failedToLoadLeaderboard_;
  engine::Event<> animationFinished_;
  Qelvane::Plugins::QelLog::QelLog log_{"LeaderboardProgressElement", Qelvane::Plugins::QelLog::DebugLevels::Debug};
};

}  // namespace Game::Scripts::Views::Elements
