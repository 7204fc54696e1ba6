#include "ui/buttons/LevelRequiredLeaderboardButton.h"

#include "core/config/GameConfig.h"
#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Game::Scripts::Views::Elements {

int LevelRequiredLeaderboardButton::LevelRequirement() const {
  return Models::GameConfig::Instance().LeaderboardLevelRequirement;
}

void LevelRequiredLeaderboardButton::OnCreate() {
  if (engine::ui::Image* image = ButtonImage.Get()) {
    const engine::Vector3& position = image->GetGameObject().GetTransform().LocalPosition();
    buttonImageDefaultPosition_ = {position.x, position.y};
  }
  LevelRequiredButtonBehaviour::OnCreate();
}

void LevelRequiredLeaderboardButton::LockButton() {
  LevelRequiredButtonBehaviour::LockButton();
  PlaceImage(ImagePositionChangeAmount);
}

void LevelRequiredLeaderboardButton::UnlockButton() {
  LevelRequiredButtonBehaviour::UnlockButton();
  if (engine::ui::Text* text = Text()) {
    text->SetText(engine::Localization::Current().TranslateOrName(LeaderboardLocalizationPath));
    text->GetGameObject().SetActive(true);
  }
  PlaceImage({0.0f, 0.0f});
}

void LevelRequiredLeaderboardButton::PlaceImage(glm::vec2 offset) {
  engine::ui::Image* image = ButtonImage.Get();
  if (image == nullptr) return;
  const glm::vec2 position = buttonImageDefaultPosition_ + offset;
  image->GetGameObject().GetTransform().SetLocalPosition({position.x, position.y, 0.0f});
}

}  // namespace Game::Scripts::Views::Elements
