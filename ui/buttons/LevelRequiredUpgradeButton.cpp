#include "ui/buttons/LevelRequiredUpgradeButton.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

#include "core/config/GameConfig.h"
#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Game::Scripts::Views::Elements {

int LevelRequiredUpgradeButton::LevelRequirement() const {
  return Models::GameConfig::Instance().UpgradeLevelRequirement.Get();
}

void LevelRequiredUpgradeButton::OnCreate() {
  if (engine::ui::Image* image = ButtonImage.Get()) {
    const engine::Vector3& position = image->GetGameObject().GetTransform().LocalPosition();
    buttonImageDefaultPosition_ = {position.x, position.y};
  }
  LevelRequiredButtonBehaviour::OnCreate();
}

void LevelRequiredUpgradeButton::LockButton() {
  LevelRequiredButtonBehaviour::LockButton();
  PlaceImage(ImagePositionChangeAmount);
}

void LevelRequiredUpgradeButton::UnlockButton() {
  LevelRequiredButtonBehaviour::UnlockButton();
  if (engine::ui::Text* text = Text()) {
    text->GetGameObject().SetActive(true);
    std::string translation;
    if (engine::Localization::Current().Translate(UpgradeLocalizationPath, translation)) {
      std::transform(translation.begin(), translation.end(), translation.begin(),
                     [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
      text->SetText(std::move(translation));
    }
  }
  PlaceImage({0.0f, 0.0f});
}

void LevelRequiredUpgradeButton::PlaceImage(glm::vec2 offset) {
  engine::ui::Image* image = ButtonImage.Get();
  if (image == nullptr) return;
  const glm::vec2 position = buttonImageDefaultPosition_ + offset;
  image->GetGameObject().GetTransform().SetLocalPosition({position.x, position.y, 0.0f});
}

}  // namespace Game::Scripts::Views::Elements
