/*
 * Counts one match by listening to the game's events. A kick opens a flight that remembers the
 * ball, its shooter and whether it bounced; the first goal, save or miss reported for that ball
 * closes the flight and adds one to that shooter's tally. Turns and finished stages are counted
 * apart from the flights, and the first shooter to finish a last stage is the winner and stops the
 * clock.
 */
#include "app/headless/MatchTally.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "gameplay/ball/BallBehaviour.h"
#include "gameplay/ball/GoalTrigger.h"
#include "gameplay/field/ShooterStageModel.h"
#include "gameplay/keeper/GoalKeeperBehaviour.h"
#include "gameplay/players/PlayerBehaviour.h"
#include "gameplay/race/GameplayStagesController.h"
#include "gameplay/race/TurnController.h"

namespace app {

using ::Game::Zintar::Scripts::Behaviours::BallBehaviour;
using ::Game::Zintar::Scripts::Behaviours::GoalKeeperBehaviour;
using ::Game::Zintar::Scripts::Behaviours::GoalTrigger;
using ::Game::Zintar::Scripts::Controllers::GameplayStagesController;
using ::Game::Zintar::Scripts::Controllers::TurnController;
using ::Game::Zintar::Scripts::Models::ShooterStageModel;

// The order of shooters_ matters: SideOf casts the index to a Side, and the same number picks the
// entry in tallies_.
MatchTally::MatchTally(PlayerBehaviour& player, PlayerBehaviour& left, PlayerBehaviour& right)
    : shooters_{engine::Ref<PlayerBehaviour>(&player), engine::Ref<PlayerBehaviour>(&left),
                engine::Ref<PlayerBehaviour>(&right)},
      startSeconds_(engine::Time::TimeSinceStartAsDouble()) {
  for (PlayerBehaviour* shooter : {&player, &left, &right}) {
    subscriptions_.push_back(shooter->Kicked().Subscribe(
        [this](PlayerBehaviour& kicker, BallBehaviour& ball, const engine::Vector3&, float) { OnKicked(kicker, ball); }));
  }
  // Both members are Goals, since a ball that goes in off the post is still a goal.
  subscriptions_.push_back(GoalTrigger::Goal().Subscribe(
      [this](BallBehaviour& ball) { Close(ball, &ShooterTally::Goals, &ShooterTally::Goals); }));
  subscriptions_.push_back(GoalKeeperBehaviour::Saved().Subscribe(
      [this](BallBehaviour& ball) { Close(ball, &ShooterTally::Saves, &ShooterTally::Saves); }));
  // Here the bounce matters: a miss that touched the post counts under Posts and not under Misses.
  subscriptions_.push_back(BallBehaviour::Missed().Subscribe(
      [this](BallBehaviour& ball) { Close(ball, &ShooterTally::Misses, &ShooterTally::Posts); }));
  subscriptions_.push_back(TurnController::EndOfTurn().Subscribe([this] { ++turns_; }));
  subscriptions_.push_back(
      GameplayStagesController::ShooterStageFinished().Subscribe([this](const ShooterStageModel& model, bool last) {
        const std::optional<Side> side = SideOf(model.GetPlayer());
        if (!side) return;
        ++tallies_[static_cast<int>(*side)].Stages;
        // The winner is set once; another shooter finishing later still gets the stage but changes
        // neither winner nor time.
        if (last && !winner_) {
          winner_ = side;
          endSeconds_ = engine::Time::TimeSinceStartAsDouble();
        }
      }));
}

double MatchTally::Seconds() const {
  return (winner_ ? endSeconds_ : engine::Time::TimeSinceStartAsDouble()) - startSeconds_;
}

std::optional<Side> MatchTally::SideOf(const PlayerBehaviour* shooter) const {
  for (int i = 0; i < 3; ++i) {
    // The null test comes first because a Ref whose object is gone could otherwise match a null
    // shooter.
    if (shooter != nullptr && shooters_[i].Get() == shooter) return static_cast<Side>(i);
  }
  return std::nullopt;
}

void MatchTally::OnKicked(PlayerBehaviour& shooter, BallBehaviour& ball) {
  const std::optional<Side> side = SideOf(&shooter);
  if (!side) return;
  // A ball is kicked again only after its last flight was decided; an undecided one is dropped uncounted.
  std::erase_if(flights_, [&ball](const Flight& flight) { return flight.Ball.Get() == &ball; });
  Flight& flight = flights_.emplace_back();
  flight.Ball = engine::Ref<BallBehaviour>(&ball);
  flight.Shooter = *side;
  // Looks the flight up by its ball instead of capturing the reference, which would not outlive
  // the entry in flights_. The subscription is stored in the flight itself and goes with it.
  flight.Bounced = ball.Bounced().Subscribe([this](BallBehaviour& bounced) {
    for (Flight& open : flights_) {
      if (open.Ball.Get() == &bounced) open.HitPost = true;
    }
  });
}

// Takes pointers to the counters, so one method serves all three endings: afterPost is raised if
// the ball bounced, outcome if it did not.
void MatchTally::Close(const BallBehaviour& ball, int ShooterTally::*outcome, int ShooterTally::*afterPost) {
  auto open = std::find_if(flights_.begin(), flights_.end(),
                           [&ball](const Flight& flight) { return flight.Ball.Get() == &ball; });
  // No open flight means the kick was already decided or never recorded, so a miss reported after
  // a save adds nothing.
  if (open == flights_.end()) return;
  ShooterTally& tally = tallies_[static_cast<int>(open->Shooter)];
  ++(tally.*(open->HitPost ? afterPost : outcome));
  // Comes last, as the shooter and the bounce are read from this entry.
  flights_.erase(open);
}

}  // namespace app
