#pragma once

#include <cstdint>

#include "economy/BaseTaskHandler.h"
#include "engine/base/Event.h"

namespace Game::Scripts::Models {
struct MatchStatistics;
}

namespace Game::Scripts::Quests::Handlers {

/// Score-goal quests: every goal of the player's shooter gives each one 1; goals of bots give nothing.
class ScoreGoalTaskHandler : public BaseTaskHandler {
 public:
  ScoreGoalTaskHandler() : BaseTaskHandler("ScoreGoalTaskHandler") {}
  ~ScoreGoalTaskHandler() override = default;
  Tasks::TaskType AllowedTaskType() const override { return Tasks::TaskType::ScoreGoal; }

 protected:
  void RegisterToEvents() override;
  void UnregisterFromEvents() override;
  uint32_t DecideProgressIncrement(const Events::TaskEvent& e, const Models::TaskProgress& t) override;

 private:
  engine::Subscription goalScored_;
};

/// Play-match quests: a finished match counts for any-match quests, a win for win quests, and a streak quest's
/// progress follows the quest win streak upward; a lost streak resets every streak quest.
class PlayMatchTaskHandler : public BaseTaskHandler {
 public:
  PlayMatchTaskHandler() : BaseTaskHandler("PlayMatchTaskHandler") {}
  ~PlayMatchTaskHandler() override = default;
  Tasks::TaskType AllowedTaskType() const override { return Tasks::TaskType::PlayMatch; }

  /// A booked match: every active quest gains what its rule decides.
  void OnMatchFinished(const Models::MatchStatistics& statistics);
  /// The win streak was lost: every streak quest goes back to 0.
  void OnStreakLost();

 protected:
  void RegisterToEvents() override;
  void UnregisterFromEvents() override;
  uint32_t DecideProgressIncrement(const Events::TaskEvent& e, const Models::TaskProgress& t) override;
  bool DecideFail(const Events::TaskEvent& e, const Models::TaskProgress& t) override;

 private:
  engine::Subscription matchFinished_;
  engine::Subscription streakLost_;
};

/// Collect-coin quests: every coin addition through the hub counts, cut to whole coins.
class CollectCoinTaskHandler : public BaseTaskHandler {
 public:
  CollectCoinTaskHandler() : BaseTaskHandler("CollectCoinTaskHandler") {}
  ~CollectCoinTaskHandler() override = default;
  Tasks::TaskType AllowedTaskType() const override { return Tasks::TaskType::CollectCoin; }

  /// Coins were added: every active quest gains the whole coins.
  void OnCoinAdded(float amount);

 protected:
  void RegisterToEvents() override;
  void UnregisterFromEvents() override;

 private:
  engine::Subscription coinAdded_;
};

}  // namespace Game::Scripts::Quests::Handlers
