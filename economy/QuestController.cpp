#include "economy/QuestController.h"

#include <utility>

#include "flow/GameController.h"

namespace Game::Scripts::Controllers {

void QuestController::RegisterDailyQuest(Models::DailyQuest dailyQuest) { currentDailyQuest_ = std::move(dailyQuest); }

void QuestController::ClaimRewards() {
  if (!currentDailyQuest_) return;
  GameController* hub = GameController::Instance();
  // A listener may replace the set while it hears of a claim: the walk re-reads it each step.
  for (size_t i = 0; currentDailyQuest_ && i < currentDailyQuest_->Quests.size(); ++i) {
    const std::shared_ptr<Models::QuestProgress> quest = currentDailyQuest_->Quests[i];
    if (!quest || !quest->IsCompleted() || quest->IsClaimed) continue;
    if (hub != nullptr) hub->AddCoin(static_cast<float>(quest->Reward));
    quest->IsClaimed = true;
    questClaimed_.Raise(*quest);
  }
}

}  // namespace Game::Scripts::Controllers
