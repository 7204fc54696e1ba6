/*
 * Each handler turns game signals into event objects and hands them to IncrementTaskProgresses or
 * CheckFails. The Decide methods then tell what such an event means for one task's progress.
 * Signals arrive only between registering and unregistering, since the subscriptions are the
 * handlers' sole link to the game.
 */
#include "economy/TaskHandlers.h"

#include <cmath>
#include <limits>

#include "core/models/PlayerData.h"
#include "economy/QuestProgress.h"
#include "economy/TaskEvents.h"
#include "engine/base/Log.h"
#include "flow/GameController.h"
#include "flow/MatchController.h"
#include "flow/MatchStatistics.h"
#include "gameplay/players/PlayerBehaviour.h"

namespace Game::Scripts::Quests::Handlers {
namespace {

using Controllers::GameController;
using Controllers::MatchController;
using Models::TaskProgress;

}  // namespace

// ---- Score goal ----

void ScoreGoalTaskHandler::RegisterToEvents() {
  // Each goal is sent as its own event worth 1, and goals shot by bots are left out.
  goalScored_ = MatchController::GoalScored().Subscribe([this](Zintar::Scripts::Behaviours::PlayerBehaviour& shooter) {
    if (!shooter.IsBot()) IncrementTaskProgresses(Events::ScoreGoalTaskEvent(1));
  });
}

void ScoreGoalTaskHandler::UnregisterFromEvents() { goalScored_.Reset(); }

uint32_t ScoreGoalTaskHandler::DecideProgressIncrement(const Events::TaskEvent& e, const TaskProgress& t) {
  static_cast<void>(t);
  const auto* goals = dynamic_cast<const Events::ScoreGoalTaskEvent*>(&e);
  // An event of another kind gives a null cast and so no progress.
  return goals != nullptr ? goals->GoalCount : 0;
}

// ---- Play match ----

void PlayMatchTaskHandler::RegisterToEvents() {
  engine::Log::Warning("Play Match Task handler registered to match finish!");
  GameController* hub = GameController::Instance();
  // Without a hub nothing is subscribed and the handler stays silent; unregistering then just
  // resets empty subscriptions.
  if (hub == nullptr) return;
  matchFinished_ = hub->MatchFinished().Subscribe(
      [this](const Models::MatchStatistics& statistics) { OnMatchFinished(statistics); });
  streakLost_ = hub->StreakLost().Subscribe([this] { OnStreakLost(); });
}

void PlayMatchTaskHandler::UnregisterFromEvents() {
  matchFinished_.Reset();
  streakLost_.Reset();
}

void PlayMatchTaskHandler::OnMatchFinished(const Models::MatchStatistics& statistics) {
  engine::Log::Warning("Match finish event caught!");
  // The hub has already counted this match in the streak.
  const int streak = Models::PlayerData::QuestWinStreak();
  // A negative streak becomes 0 before the cast; cast directly, -1 would turn into 4294967295 and
  // complete any streak quest.
  IncrementTaskProgresses(Events::PlayMatchEvent(statistics.MatchResult == Models::MatchResultType::Win,
                                                 static_cast<uint32_t>(streak > 0 ? streak : 0)));
}

void PlayMatchTaskHandler::OnStreakLost() { CheckFails(Events::GameOverResultEvent(true)); }

// For a streak task at progress 2, a win with streak 3 adds 1, while a win with streak 2 adds
// nothing. The difference is taken only when the streak is the larger number, so the unsigned
// subtraction cannot wrap.
uint32_t PlayMatchTaskHandler::DecideProgressIncrement(const Events::TaskEvent& e, const TaskProgress& t) {
  const auto* task = dynamic_cast<const Tasks::PlayMatchTask*>(t.Task.get());
  const auto* match = dynamic_cast<const Events::PlayMatchEvent*>(&e);
  if (task == nullptr || match == nullptr) return 0;
  // This test comes first, so a task without RequireWin gains 1 from a lost match too, whatever
  // its RequireStreak says.
  if (!task->RequireWin) return 1;
  if (!task->RequireStreak) return match->Win ? 1 : 0;
  // A streak quest's progress follows the streak upward.
  return match->Win && match->Streak > t.Progress ? match->Streak - t.Progress : 0;
}

// Only streak tasks fail on a lost streak; tasks that count matches or single wins keep their
// progress.
bool PlayMatchTaskHandler::DecideFail(const Events::TaskEvent& e, const TaskProgress& t) {
  const auto* task = dynamic_cast<const Tasks::PlayMatchTask*>(t.Task.get());
  const auto* result = dynamic_cast<const Events::GameOverResultEvent*>(&e);
  return task != nullptr && result != nullptr && result->StreakLost && task->RequireStreak;
}

// ---- Collect coin ----

void CollectCoinTaskHandler::RegisterToEvents() {
  GameController* hub = GameController::Instance();
  if (hub == nullptr) return;
  coinAdded_ = hub->CoinAdded().Subscribe([this](float amount) { OnCoinAdded(amount); });
}

void CollectCoinTaskHandler::UnregisterFromEvents() { coinAdded_.Reset(); }

void CollectCoinTaskHandler::OnCoinAdded(float amount) {
  // Whole coins only; a huge or broken amount counts as the most a quest can hold.
  const float whole = std::floor(amount);
  uint32_t increment = 0;
  // The negated form also catches NaN, for which the comparison is false, so it gives 0 like zero
  // and negative amounts. An amount of 0.9 was floored to 0 and ends here too.
  if (!(whole > 0.0f)) {
    increment = 0;
  } else if (whole >= static_cast<float>(std::numeric_limits<uint32_t>::max())) {
    // As a float the limit rounds up to 4294967296, so whatever reaches the cast below is smaller
    // and fits.
    increment = std::numeric_limits<uint32_t>::max();
  } else {
    // An amount of 12.7 was floored to 12 and adds 12; the fraction is not carried over to the
    // next one.
    increment = static_cast<uint32_t>(whole);
  }
  IncrementTaskProgresses(Events::BasicTaskEvent(increment));
}

}  // namespace Game::Scripts::Quests::Handlers
