/*
 * Keeps progress records for tasks and quests and answers questions about a daily set by scanning
 * its records on each call. Nothing is cached, so a change to a shared record shows in the next
 * count. Changing Progress raises nothing by itself; FireProgressMade has to be called afterwards
 * with the old value for listeners to hear of it.
 */
#include "economy/QuestProgress.h"

#include <algorithm>
#include <utility>

#include "economy/TaskBase.h"
#include "engine/core/Time.h"
#include "framework/utility/DateTimeExtensions.h"

namespace Game::Scripts::Models {

TaskProgress::TaskProgress(std::shared_ptr<Quests::Tasks::TaskBase> task, uint32_t progress)
    : Task(std::move(task)), Progress(progress) {}

uint32_t TaskProgress::DisplayTarget() const { return Task ? Task->TargetValue : 0; }

void TaskProgress::FireProgressMade(uint32_t oldProgress) { progressMade_.Raise(*this, oldProgress); }

QuestProgress::QuestProgress(std::shared_ptr<Quests::Tasks::TaskBase> task, std::string id, uint32_t reward,
                             uint32_t progress, engine::DateTime expiresOn, bool isClaimed)
    : TaskProgress(std::move(task), progress),
      Id(std::move(id)),
      ExpiresOn(expiresOn),
      IsClaimed(isClaimed),
      Reward(reward) {}

QuestProgress::QuestProgress(std::shared_ptr<Quests::Tasks::TaskBase> task, std::string id, uint32_t reward,
                             uint32_t progress)
    : QuestProgress(std::move(task), std::move(id), reward, progress,
                    Qelvane::Plugins::Utility::DateTimeExtensions::Max(), false) {}

std::string QuestProgress::ToString() const {
  std::string text = Task ? Quests::Tasks::ToString(Task->Type) : "None";
  text += "(";
  text += std::to_string(DisplayTarget());
  text += ") Reward: ";
  text += std::to_string(Reward);
  text += ", ";
  text += Task ? Task->ClassName() : "None";
  return text;
}

DailyQuest::DailyQuest(std::vector<std::shared_ptr<QuestProgress>> quests, engine::DateTime expiresOn, bool isClaimed)
    : Quests(std::move(quests)), ExpiresOn(expiresOn), IsClaimed(isClaimed) {}

int DailyQuest::CompletedQuestCount() const {
  return static_cast<int>(
      std::count_if(Quests.begin(), Quests.end(), [](const auto& quest) { return quest && quest->IsCompleted(); }));
}

int DailyQuest::UnclaimedRewardCount() const {
  // With targets 3, 5 and 2, progress 3, 4 and 2, and only the first claimed, the result is 1: the
  // second is not completed and the third still waits for its reward.
  return static_cast<int>(std::count_if(Quests.begin(), Quests.end(), [](const auto& quest) {
    return quest && quest->IsCompleted() && !quest->IsClaimed;
  }));
}

// The comparison is strict, so a set is not yet expired at the exact instant of ExpiresOn.
bool DailyQuest::IsExpired() const { return static_cast<engine::DateTime>(ExpiresOn) < engine::Time::UtcNow(); }

// A null entry adds to the size but not to the count, so a set holding one does not report
// completed.
bool DailyQuest::IsCompleted() const { return CompletedQuestCount() == static_cast<int>(Quests.size()); }

}  // namespace Game::Scripts::Models
