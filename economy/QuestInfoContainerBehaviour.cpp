/*
 * Copies the current quests into prepared rows whenever the component is enabled, without
 * following later changes.
 */
#include "economy/QuestInfoContainerBehaviour.h"

#include <algorithm>

#include "economy/QuestController.h"
#include "economy/QuestInfoBehaviour.h"

namespace Game::Scripts::Views::Elements {

void QuestInfoContainerBehaviour::OnEnable() {
  auto* controller = Controllers::QuestController::Instance();
  if (controller == nullptr) return;
  const auto set = controller->CurrentDailyQuestProgresses();
  // The smaller count bounds the loop: with three quests and two rows, the third quest is not
  // shown.
  for (size_t i = 0; i < std::min(set.size(), QuestInfos.size()); ++i)
    if (QuestInfoBehaviour* row = QuestInfos[i].Get())
      row->SetInitialValues(set[i]->Id, static_cast<int>(set[i]->DisplayTarget()),
                            static_cast<int>(set[i]->DisplayProgress()), static_cast<int>(set[i]->Reward));
}

}  // namespace Game::Scripts::Views::Elements
