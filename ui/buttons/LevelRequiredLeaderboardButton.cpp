/*
 * Supplies the leaderboard's level threshold from the game config and extends the base unlock: the
 * text gets its wording before its object is activated, and a missing text skips only that part.
 */
#include "ui/buttons/LevelRequiredLeaderboardButton.h"

#include "core/config/GameConfig.h"
#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Text.h"

namespace Game::Scripts::Views::Elements {

int LevelRequiredLeaderboardButton::LevelRequirement() const {
  return Models::GameConfig::Instance().LeaderboardLevelRequirement;
}

void LevelRequiredLeaderboardButton::UnlockButton() {
  LevelRequiredButtonBehaviour::UnlockButton();
  if (engine::ui::Text* text = Text()) {
    text->SetText(engine::Localization::Current().TranslateOrName(LeaderboardLocalizationPath));
    text->GetGameObject().SetActive(true);
  }
}

}  // namespace Game::Scripts::Views::Elements
