/*
 * Fills a quest row each time it is enabled: OnEnable picks the quest at QuestIndex from the
 * controller's current daily set, and SetInitialValues writes its figures into those widgets that
 * are present. Nothing here follows later progress, so the row keeps the figures it had on
 * enabling until it is enabled or filled again.
 */
#include "economy/TaskProgressInfoElement.h"

#include <utility>

#include "economy/QuestController.h"
#include "economy/QuestInfoBehaviour.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Game::Scripts::Views::Elements {

void TaskProgressInfoElement::OnEnable() {
  auto* controller = Controllers::QuestController::Instance();
  if (controller == nullptr) return;
  const auto set = controller->CurrentDailyQuestProgresses();
  // An empty set fails this test even for index 0, so the row keeps its earlier content.
  if (QuestIndex < 0 || static_cast<size_t>(QuestIndex) >= set.size()) {
    engine::Log::Warning("A quest row shows quest " + std::to_string(QuestIndex) + " of a set of " +
                         std::to_string(set.size()) + "; it stays as it is.");
    return;
  }
  const auto& quest = *set[static_cast<size_t>(QuestIndex)];
  // Stays empty when the quest's id has no icon entry; the empty value is still handed to the
  // image.
  std::optional<engine::ui::Sprite> icon;
  if (auto found = controller->QuestIcons.find(quest.Id); found != controller->QuestIcons.end())
    icon = engine::ui::Sprite{found->second, {}};
  SetInitialValues(quest.Id, static_cast<int>(quest.DisplayTarget()), static_cast<int>(quest.DisplayProgress()),
                   std::move(icon), quest.IsCompleted());
}

void TaskProgressInfoElement::SetInitialValues(const std::string& questDescription, int questTotalAmount,
                                               int questProgressAmount, std::optional<engine::ui::Sprite> taskIcon,
                                               bool isCompleted) {
  if (engine::ui::Text* description = QuestDescriptionText.Get())
    description->SetText(GetQuestTranslated(questDescription, std::to_string(questTotalAmount)));
  if (engine::ui::Text* progress = QuestProgressAmountText.Get()) {
    progress->SetText(QuestProgressText(questProgressAmount, questTotalAmount));
    // Set in both directions, because the same row may show a completed quest now and an
    // unfinished one at the next enabling.
    progress->GetGameObject().SetActive(!isCompleted);
  }
  if (engine::ui::Image* type = QuestTypeImage.Get()) type->SetSprite(std::move(taskIcon));
  if (engine::ui::Image* check = CheckImage.Get()) check->GetGameObject().SetActive(isCompleted);
}

}  // namespace Game::Scripts::Views::Elements
