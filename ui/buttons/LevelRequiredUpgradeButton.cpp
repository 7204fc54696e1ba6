/*
 * Supplies the upgrade threshold from the game config and extends the base unlock by activating
 * the text and then writing the translated term into it.
 */
#include "ui/buttons/LevelRequiredUpgradeButton.h"

#include <string>

#include "core/config/GameConfig.h"
#include "engine/base/TextCase.h"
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
    // When the lookup fails, SetText is skipped and the text, already active, keeps what it held
    // before.
    if (engine::Localization::Current().Translate(UpgradeLocalizationPath, translation)) {
      text->SetText(engine::TextCase::ToUpper(translation));
    }
  }
}

}  // namespace Game::Scripts::Views::Elements
