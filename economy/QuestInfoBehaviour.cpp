/*
 * Draws one quest as a row and plays its completion. A caller first sets the starting state with
 * SetInitialValues, then calls SetFinalValues, which either jumps to the present progress or
 * animates the fill and, at its end, has QuestController claim the rewards. The free functions
 * compute the fill share and the texts. Each widget reference is checked before use, so a row may
 * lack some of them.
 */
#include "economy/QuestInfoBehaviour.h"

#include <algorithm>

#include "economy/QuestController.h"
#include "engine/core/GameObject.h"
#include "engine/localization/GlobalTextParameters.h"
#include "engine/localization/Localization.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"

namespace Game::Scripts::Views::Elements {

float QuestFill(int progress, int total) {
  if (total <= 0) return 1.0f;
  // The casts avoid integer division: 3 of 4 gives 0.75, not 0. Progress past the target gives
  // more than 1.
  return static_cast<float>(progress) / static_cast<float>(total);
}

std::string QuestProgressText(int progress, int total) {
  // A progress of 7 with a total of 5 reads "5/5". The inner max keeps the upper bound from
  // falling below 0, which std::clamp requires.
  std::string text = std::to_string(std::clamp(progress, 0, std::max(total, 0)));
  text += "/";
  text += std::to_string(total);
  return text;
}

std::string GetQuestTranslated(const std::string& questId, const std::string& questGoal) {
  // An id such as "Goals_2" gives the key "Goals". Without an underscore, find returns npos and
  // the whole id is the key.
  const std::string key = questId.substr(0, questId.find('_'));
  Controllers::GameController* hub = Controllers::GameController::Instance();
  if (hub != nullptr && hub->GlobalTextParameters() != nullptr)
    hub->GlobalTextParameters()->SetParameterValue(key, questGoal);
  return engine::Localization::Current().TranslateOrName("InGameQuests/" + key, {{key, questGoal}});
}

void QuestInfoBehaviour::SetInitialValues(const std::string& questDescription, int questTotalAmount,
                                          int questProgressAmount, int questRewardAmount) {
  if (engine::ui::Text* description = QuestDescriptionText.Get())
    description->SetText(GetQuestTranslated(questDescription, std::to_string(questTotalAmount)));
  SetProgressText(questProgressAmount, questTotalAmount);
  if (engine::ui::Text* reward = QuestRewardAmountText.Get()) reward->SetText(std::to_string(questRewardAmount));
  if (engine::ui::Image* fill = QuestFillImage.Get()) fill->SetFillAmount(QuestFill(questProgressAmount, questTotalAmount));
}

void QuestInfoBehaviour::SetFinalValues(int questProgressAmount, int questTotalAmount) {
  const float endFill = QuestFill(questProgressAmount, questTotalAmount);
  engine::ui::Image* fill = QuestFillImage.Get();
  // Only a full fill is animated and leads to a claim; without a fill image there is no animation
  // to end, so the text is set and nothing is claimed from here.
  if (endFill < 1.0f || fill == nullptr) {
    SetProgressText(questProgressAmount, questTotalAmount);
    if (fill != nullptr) fill->SetFillAmount(endFill);
    return;
  }
  Log.Debug("Quest progress animasyonu oynuyor");
  engine::tween::Fill(*fill, &engine::ui::Image::FillAmount, &engine::ui::Image::SetFillAmount, endFill, kFillSeconds)
      .SetTarget(*this)
      .SetUpdate(true)
      .OnComplete([this, questProgressAmount, questTotalAmount] {
        SetProgressText(questProgressAmount, questTotalAmount);
        // Looked up again because the image may have gone or been set back during the animation;
        // the claim needs a fill that is still full.
        const engine::ui::Image* filled = QuestFillImage.Get();
        if (filled == nullptr || filled->FillAmount() < 1.0f) return;
        // This claims for the whole set, so when several rows finish, the later calls pass over
        // quests already claimed.
        if (auto* quests = Controllers::QuestController::Instance()) quests->ClaimRewards();
        ToggleRewardClaimContainers(true);
      });
}

void QuestInfoBehaviour::ToggleRewardClaimContainers(bool claimed) {
  if (engine::GameObject* done = ClaimedGameObject.Get()) done->SetActive(claimed);
  if (engine::GameObject* open = InProgressGameObject.Get()) open->SetActive(!claimed);
}

void QuestInfoBehaviour::SetProgressText(int progress, int total) {
  if (engine::ui::Text* text = QuestProgressAmountText.Get()) text->SetText(QuestProgressText(progress, total));
}

}  // namespace Game::Scripts::Views::Elements
