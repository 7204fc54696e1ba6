#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Ref.h"

namespace Game::Zintar::Scripts::Behaviours {
class BallBehaviour;
class PlayerBehaviour;
}  // namespace Game::Zintar::Scripts::Behaviours

namespace app {

/// The three shooters of a match, in the order the match line names them.
enum class Side { Player = 0, Left = 1, Right = 2 };

/// What one shooter did in a match. Every shot ends in exactly one of goal, save, post or miss; a shot that hit a
/// post and still went in is a goal, one the keeper held is a save, one that hit a post and stayed out is a post.
struct ShooterTally {
  /// Stages cleared, the winning one included.
  int Stages = 0;
  int Goals = 0;
  /// Shots the keeper caught.
  int Saves = 0;
  int Posts = 0;
  int Misses = 0;
};

/// Counts one match on the field's three shooters: the outcome of every shot, the stages each shooter cleared, the
/// turns and the winner. Listens from construction to destruction; lives no longer than the field's shooters' match.
class MatchTally {
 public:
  using PlayerBehaviour = ::Game::Zintar::Scripts::Behaviours::PlayerBehaviour;

  /// Starts counting for the human shooter and the left and right bots; seconds are counted from now.
  MatchTally(PlayerBehaviour& player, PlayerBehaviour& left, PlayerBehaviour& right);

  /// The tally of one shooter.
  const ShooterTally& Of(Side side) const { return tallies_[static_cast<int>(side)]; }
  /// Ends of turn seen.
  int Turns() const { return turns_; }
  /// The shooter of the winning goal, once there is one.
  std::optional<Side> Winner() const { return winner_; }
  /// Simulated seconds from construction to the winning goal, or to now while there is none.
  double Seconds() const;

 private:
  using BallBehaviour = ::Game::Zintar::Scripts::Behaviours::BallBehaviour;

  /// One shot whose outcome is still open.
  struct Flight {
    engine::Ref<BallBehaviour> Ball;
    Side Shooter = Side::Player;
    bool HitPost = false;
    engine::Subscription Bounced;
  };

  std::optional<Side> SideOf(const PlayerBehaviour* shooter) const;
  void OnKicked(PlayerBehaviour& shooter, BallBehaviour& ball);
  /// Ends the ball's open flight with the outcome chosen from whether it hit a post; nothing without one.
  void Close(const BallBehaviour& ball, int ShooterTally::*outcome, int ShooterTally::*afterPost);

  std::array<engine::Ref<PlayerBehaviour>, 3> shooters_;
  std::array<ShooterTally, 3> tallies_{};
  std::vector<Flight> flights_;
  int turns_ = 0;
  std::optional<Side> winner_;
  double startSeconds_ = 0.0;
  double endSeconds_ = 0.0;
  std::vector<engine::Subscription> subscriptions_;
};

}  // namespace app
