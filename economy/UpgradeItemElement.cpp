/*
 * Fills an upgrade row from an offer: it keeps its own copy, then derives the title key, picture
 * name and level text from it. An id of "Speed" gives the key "Upgrades/SpeedTitle". References
 * that resolve to nothing are skipped.
 */
#include "economy/UpgradeItemElement.h"

#include "engine/localization/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Game::Scripts::Views::Elements {

void UpgradeItemElement::SetData(const Models::UpgradeData& viewData) {
  data_ = viewData;
  if (engine::ui::Text* title = Title.Get()) {
    std::string term = "Upgrades/";
    term += viewData.UpgradeId();
    term += "Title";
    title->SetText(engine::Localization::Current().TranslateOrName(term));
  }
  if (engine::ui::Image* icon = Icon.Get()) {
    std::string sprite = "UI/Upgrades/";
    sprite += viewData.UpgradeId();
    sprite += IconTypeDescriptor;
    // The size of the picture being replaced carries over to the new one.
    const engine::ui::Vector2 size = icon->GetSprite() ? icon->GetSprite()->size : engine::ui::Vector2(64.0f);
    icon->SetSprite(engine::ui::Sprite{sprite, size});
  }
  if (engine::ui::Text* level = UpgradeLevelText.Get()) level->SetText(std::to_string(viewData.Level()));
}

}  // namespace Game::Scripts::Views::Elements
