/*
 * Switches a button between a locked and an unlocked view by comparing the player's level with the
 * requirement. SetButtonView makes the choice, and initialisation, enabling, language changes and
 * reaching the level all lead to it. The level subscription is taken only on locking and dropped
 * on unlocking through a level change or on disabling. Enabling compares again, which catches
 * levels gained while disabled.
 */
#include "ui/buttons/LevelRequiredButtonBehaviour.h"

#include "core/models/PlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/localization/GlobalTextParameters.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "framework/stats/StatMap.h"
#include "ui/buttons/ButtonElement.h"

namespace Game::Scripts::Views::Elements {

using Models::PlayerData;

void LevelRequiredButtonBehaviour::OnCreate() {
  // Recorded before the first move, because PlaceImage measures every offset from this position.
  if (engine::ui::Image* image = ButtonImage.Get()) {
    const engine::Vector3& position = image->GetGameObject().GetTransform().LocalPosition();
    buttonImageDefaultPosition_ = {position.x, position.y};
  }
  Controllers::GameController* root = Controllers::GameController::Instance();
  if (root == nullptr) return;
  root->DoAfterInitialized([handle = GetHandle(), this] {
    // The callback may run after this component is gone, so the handle is checked before any
    // member is touched.
    if (!engine::IsLive(handle)) return;
    initialized_ = true;
    SetButtonView();
  });
}

void LevelRequiredButtonBehaviour::OnEnable() {
  if (initialized_) SetButtonView();
  languageChanged_ =
      engine::Localization::Current().LanguageChanged().Subscribe(GetHandle(), [this] { SetButtonView(); });
}

void LevelRequiredButtonBehaviour::OnDisable() {
  languageChanged_.Reset();
  levelChanged_.Reset();
}

void LevelRequiredButtonBehaviour::SetButtonView() {
  // Reaching the requirement is enough: with a requirement of 10, level 9 locks and level 10
  // unlocks.
  if (PlayerData::Level() >= LevelRequirement()) {
    UnlockButton();
    return;
  }
  LockButton();
  levelChanged_ = Qelvane::Plugins::QelStats::FindStat(&PlayerData::Stats(), "Level")
                      .Changed()
                      .Subscribe(GetHandle(), [this] { OnLevelChanged(); });
}

void LevelRequiredButtonBehaviour::OnLevelChanged() {
  // A level gained short of the requirement keeps the subscription, so the next change is heard
  // too.
  if (PlayerData::Level() < LevelRequirement()) return;
  levelChanged_.Reset();
  SetButtonView();
}

void LevelRequiredButtonBehaviour::LockButton() {
  if (ButtonElement* button = Button.Get()) button->SetEnable(false);
  Controllers::GameController* root = Controllers::GameController::Instance();
  if (root != nullptr && root->GlobalTextParameters() != nullptr) {
    // Set before the text is translated below, since the term takes its number from this
    // parameter.
    root->GlobalTextParameters()->SetParameterValue("Level", std::to_string(LevelRequirement()));
  }
  if (engine::ui::Text* text = Text()) {
    text->SetText(engine::Localization::Current().TranslateOrName(LevelRequirementLocalizationPath));
    text->GetGameObject().SetActive(true);
  }
  PlaceImage(ImagePositionChangeAmount);
}

void LevelRequiredButtonBehaviour::UnlockButton() {
  if (ButtonElement* button = Button.Get()) button->SetEnable(true);
  if (engine::ui::Text* text = Text()) text->GetGameObject().SetActive(false);
  PlaceImage({0.0f, 0.0f});
}

void LevelRequiredButtonBehaviour::PlaceImage(glm::vec2 offset) {
  engine::ui::Image* image = ButtonImage.Get();
  if (image == nullptr) return;
  // Offsets never add up over repeated locking: from (10, 5), an offset of (-20, 0) gives (-10, 5)
  // each time.
  const glm::vec2 position = buttonImageDefaultPosition_ + offset;
  image->GetGameObject().GetTransform().SetLocalPosition({position.x, position.y, 0.0f});
}

engine::ui::Text* LevelRequiredButtonBehaviour::Text() const { return RequiredLevelText.Get(); }

}  // namespace Game::Scripts::Views::Elements
