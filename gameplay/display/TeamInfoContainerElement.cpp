/*
 * Copies a team record onto a card in one pass, skipping each widget reference that is empty.
 */
#include "gameplay/display/TeamInfoContainerElement.h"

#include "core/models/TeamData.h"
#include "economy/CustomizationItemData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "leagues/CountryFlagsContainer.h"
#include "leagues/LeaderboardController.h"

namespace Game::Scripts::Views::Elements {

void TeamInfoContainerElement::Initialize(const Models::TeamData& record, bool) {
  if (engine::ui::Text* name = TeamNameText.Get()) name->SetText(record.Name);
  // A record without a jersey leaves the picture and the background tint as they were, so a reused
  // card keeps its earlier ones.
  if (const Models::UniformItemData* jersey = record.UniformData.get()) {
    if (engine::ui::Image* team = TeamImage.Get()) team->SetSprite(jersey->Icon);
    if (engine::ui::Image* background = BackgroundImage.Get()) background->SetColor(jersey->MainColor);
  }
  // Without a flag container the flag image keeps its current sprite.
  const Models::CountryFlagsContainer* flags = Controllers::LeaderboardController::SceneCountryFlags();
  if (engine::ui::Image* flag = FlagImage.Get(); flag != nullptr && flags != nullptr)
    flag->SetSprite(flags->GetFlag(record.Nationality));
}

}  // namespace Game::Scripts::Views::Elements
