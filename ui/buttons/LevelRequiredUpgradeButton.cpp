#include "ui/buttons/LevelRequiredUpgradeButton.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

#include "core/config/GameConfig.h"
#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Text.h"

namespace Game::Scripts::Views::Elements {

int LevelRequiredUpgradeButton::LevelRequirement() const {
  return Models::GameConfig::Instance().UpgradeLevelRequirement.Get();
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
}

}  // namespace Game::Scripts::Views::Elements
