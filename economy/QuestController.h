#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/QuestProgress.h"
#include "economy/TaskBase.h"
#include "economy/TaskUtilities.h"
#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "engine/routine/Routine.h"
#include "framework/log/QelLog.h"
#include "framework/utility/Singletons.h"

namespace Game::Scripts::Quests {
struct QuestCollection;
}

namespace Game::Scripts::Controllers {

/// The player's daily quests: a set of one easy, one medium and one hard quest drawn from the authored catalogue,
/// no two of one category, advanced by the task handlers, paid when claimed, replaced a day after it was drawn or
/// at once when the player renews it, and kept in the player's save. The game scene always carries it; the hub
/// starts the quests only while they are switched on, but the pause, focus-loss and quit saves run either way.
/// It subscribes to the renew request and the root's pause, focus and quit when it starts and lets them go, with
/// every handler, when it is destroyed.
class QuestController : public Qelvane::Plugins::Utility::SingletonBehaviour<QuestController> {
 public:
  /// Raised with the quest each time a completed quest's reward was paid.
  engine::EventView<const Models::QuestProgress&> QuestClaimed() { return questClaimed_.View(); }
  /// Raised with the quest each time a quest's progress reaches its target; static, so analytics can follow it
  /// before the controller exists.
  static engine::EventView<const Models::QuestProgress&> QuestCompleted() { return questCompleted_.View(); }
  /// Raised with the set when a processing pass ends with every quest completed.
  engine::EventView<const Models::DailyQuest&> DailyQuestCompleted() { return dailyQuestCompleted_.View(); }
  /// Raised when the set ran out and a new one replaced it.
  engine::EventView<> DailyQuestExpired() { return dailyQuestExpired_.View(); }
  /// Raised with the new set when the player renewed the set.
  engine::EventView<const Models::DailyQuest&> DailyQuestRefreshed() { return dailyQuestRefreshed_.View(); }
  /// Raised with a quest and its previous progress each time it advanced.
  engine::EventView<const Models::QuestProgress&, uint32_t> TaskProgressMade() { return taskProgressMade_.View(); }
  /// Never raised.
  engine::EventView<const Models::DailyQuest&> DailyQuestRegistered() { return dailyQuestRegistered_.View(); }

  /// The authored catalogue the sets are drawn from (set before Initialize).
  std::shared_ptr<const Quests::QuestCollection> QuestCollection;
  /// The picture of each quest id (sprite names), shown by the compact quest row.
  std::map<std::string, std::string> QuestIcons;

  /// Starts the quests: the handlers follow the game, the saved set is taken back (or a new one drawn when it is
  /// missing, unreadable or expired) and the progress is saved every MinQuestSaveInterval seconds of game time.
  /// Once per run; a second call does nothing.
  void Initialize();

  /// The current set; none until one is registered.
  const std::optional<Models::DailyQuest>& CurrenDailyQuest() const { return currentDailyQuest_; }
  /// The current set's quests; empty without a set.
  std::vector<std::shared_ptr<Models::QuestProgress>> CurrentDailyQuestProgresses() const;
  /// Seconds until the current set runs out.
  double CurrentQuestTimer() const { return currentQuestTimer_; }
  /// The handler of each task type that has one; made on first use.
  const Quests::TaskHandlerMap& TaskHandlers();

  /// Pays every completed, unclaimed quest of the current set in order through the hub, marks it claimed and
  /// raises QuestClaimed. The claims and their coins are saved together, so a run ended at any moment has either
  /// paid a quest and marked it or done neither.
  void ClaimRewards();
  /// Turns the expiry countdown on or off.
  void ToggleTimer(bool on) { timerEnabled_ = on; }

  /// Makes the set the current one (the one before is unregistered): its countdown starts, it is written into the save and its quests go to their
  /// handlers (a quest without one is logged and never progresses).
  void RegisterDailyQuest(Models::DailyQuest dailyQuest);
  /// The current set goes: its quests leave their handlers.
  void UnregisterDailyQuest();
  /// Pays the current set's completed quests, then draws questCount new ones expiring at expires.
  void ReplaceDailyQuest(int questCount, engine::DateTime expires);
  /// A random quest of the difficulty from the catalogue; none when the catalogue has none or it cannot be made.
  std::shared_ptr<Models::QuestProgress> GetRandomQuest(Quests::Tasks::QuestDifficulty difficulty);
  /// Writes the current set and every changed stat to the save.
  void SaveQuestProgress();

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  /// A set of DailyQuestCount quests that expires a day from now replaces the current one.
  void ReplaceWithNewDay();
  void OnRenew();
  void OnTaskProgessMade(Models::TaskProgress& record, uint32_t previous);
  void OnTasksProcessed();
  Quests::Handlers::BaseTaskHandler* HandlerFor(const Models::QuestProgress& quest);
  engine::Routine SaveRoutine();

  static inline engine::Event<const Models::QuestProgress&> questCompleted_;
  engine::Event<const Models::QuestProgress&> questClaimed_;
  engine::Event<const Models::DailyQuest&> dailyQuestCompleted_;
  engine::Event<> dailyQuestExpired_;
  engine::Event<const Models::DailyQuest&> dailyQuestRefreshed_;
  engine::Event<const Models::QuestProgress&, uint32_t> taskProgressMade_;
  engine::Event<const Models::DailyQuest&> dailyQuestRegistered_;

  std::optional<Quests::TaskHandlerMap> taskHandlers_;
  std::vector<engine::Subscription> handlerSubscriptions_;
  std::vector<engine::Subscription> subscriptions_;
  std::optional<Models::DailyQuest> currentDailyQuest_;
  double currentQuestTimer_ = 0.0;
  bool timerEnabled_ = false;
  bool initialized_ = false;
  engine::DateTime lastSavedTime_;
  Qelvane::Plugins::QelLog::QelLog Log{"QuestController", Qelvane::Plugins::QelLog::DebugLevels::Warning};
};

}  // namespace Game::Scripts::Controllers
