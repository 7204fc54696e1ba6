#include "economy/CustomizationBaseElement.h"

#include "core/models/PlayerData.h"

namespace Game::Scripts::Views::Elements {

using Models::CustomizationTypes;
using Models::PlayerData;

bool CustomizationBaseElement::LevelRequirementsMet(int level) const {
  return RequirementType == Models::RequirementType::Level && level >= Level;
}

void CustomizationBaseElement::OnBuyClicked() { bought_.Raise(this); }

void CustomizationBaseElement::CannotBuyItem() { canontBuy_.Raise(this); }

void CustomizationBaseElement::OnClicked() { clicked_.Raise(this); }

void CustomizationBaseElement::OnEquipClicked() {
  switch (CustomizationType) {
    case CustomizationTypes::Hat:
      PlayerData::SetCurrentHat(Id);
      break;
    case CustomizationTypes::Jersey:
      PlayerData::SetCurrentUniform(Id);
      break;
    case CustomizationTypes::Ball:
      PlayerData::SetCurrentBall(Id);
      break;
    default:
      break;
  }
  Unlocked = true;
  ToggleSelectedContainer(true);
  ToggleEquippedIconObject(true);
  ToggleEquipContainer(false);
  ToggleLockContainer(false);
  ToggleBuyContainer(false);
  equipped_.Raise(this);
}

}  // namespace Game::Scripts::Views::Elements
