#pragma once

#include <optional>

#include "economy/QuestProgress.h"
#include "engine/base/Event.h"
#include "framework/utility/Singletons.h"

namespace Game::Scripts::Controllers {

/// The player's daily quests. So far it holds the current set and pays the rewards of its completed quests.
class QuestController : public Qelvane::Plugins::Utility::SingletonBehaviour<QuestController> {
 public:
  /// Raised with the quest each time a completed quest's reward was paid.
  engine::EventView<const Models::QuestProgress&> QuestClaimed() { return questClaimed_.View(); }
  /// Raised with the quest each time a quest's progress reaches its target.
  static engine::EventView<const Models::QuestProgress&> QuestCompleted() { return questCompleted_.View(); }

  /// The current set; none until one is registered.
  const std::optional<Models::DailyQuest>& CurrenDailyQuest() const { return currentDailyQuest_; }
  /// Makes the set the current one.
  void RegisterDailyQuest(Models::DailyQuest dailyQuest);
  /// Pays every completed, unclaimed quest of the current set in order through the hub, marks it claimed and
  /// raises QuestClaimed; does not save.
  void ClaimRewards();

 private:
  static inline engine::Event<const Models::QuestProgress&> questCompleted_;
  engine::Event<const Models::QuestProgress&> questClaimed_;
  std::optional<Models::DailyQuest> currentDailyQuest_;
};

}  // namespace Game::Scripts::Controllers
