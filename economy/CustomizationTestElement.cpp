/*
 * Switches the parts of an item tile on and off and keeps its buy button in step with the player's
 * coins. The toggles take their state from the caller, while affordability is worked out here from
 * the coin balance and Cost. That check runs on every coin change between OnCreate and OnDestroy,
 * and again whenever the buy view is toggled.
 */
#include "economy/CustomizationTestElement.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/models/PlayerData.h"
#include "engine/base/NumberFormat.h"
#include "engine/core/GameObject.h"
#include "engine/localization/GlobalTextParameters.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "framework/stats/StatMap.h"
#include "ui/buttons/ButtonElement.h"

namespace Game::Scripts::Views::Elements {
namespace {

using Models::PlayerData;

// An unassigned or vanished reference is skipped, so a tile may lack some of its views.
void Show(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* shown = object.Get()) shown->SetActive(active);
}

void ShowImage(const engine::Ref<engine::ui::Image>& image, bool active) {
  if (engine::ui::Image* shown = image.Get()) shown->GetGameObject().SetActive(active);
}

}  // namespace

void CustomizationTestElement::OnCreate() {
  coinChanged_ = Qelvane::Plugins::QelStats::FindStat(&PlayerData::Stats(), "CurrencyAmount")
                     .Changed()
                     .Subscribe(GetHandle(), [this] { OnCoinChanged(); });
}

void CustomizationTestElement::OnDestroy() { coinChanged_.Reset(); }

void CustomizationTestElement::ToggleSelectedContainer(bool isOpen) { Show(SelectedContainer, isOpen); }

void CustomizationTestElement::ToggleEquippedIconObject(bool isOpen) { Show(EquippedIconObject, isOpen); }

void CustomizationTestElement::ToggleEquipContainer(bool isOpen) { Show(EquipContainer, isOpen); }

// The text is rewritten when hiding too. Without a hub, its parameters or a translation, level 7
// reads "LVL 7".
void CustomizationTestElement::ToggleLockContainer(bool isOpen) {
  Show(LockedContainer, isOpen);
  engine::ui::Text* text = RequirementText.Get();
  if (text == nullptr) return;
  const std::string level = std::to_string(Level);
  std::string translated;
  auto* hub = Controllers::GameController::Instance();
  if (hub != nullptr && hub->GlobalTextParameters() != nullptr &&
      engine::Localization::Current().Translate(kRequirementTerm, translated, {{"Level", level}})) {
    hub->GlobalTextParameters()->SetParameterValue("Level", level);
    // The lambda takes unsigned char because toupper is undefined for negative char values.
    std::transform(translated.begin(), translated.end(), translated.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    text->SetText(translated);
  } else {
    text->SetText("LVL " + level);
  }
}

void CustomizationTestElement::ToggleBuyContainer(bool isOpen) {
  // Opening shows the container just for purchasable items; closing hides it regardless.
  Show(BuyContainer, isOpen && IsPurchasable());
  OnCoinChanged();
  if (engine::ui::Text* price = PriceText.Get()) price->SetText(engine::NumberFormat::FormatN0(Cost));
  // Runs after the price is written, so the layout measures the new text.
  if (ButtonElement* button = BuyButton.Get())
    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(engine::ui::RectTransform::Of(button->GetGameObject()));
}

void CustomizationTestElement::OnCoinChanged() {
  // An exact match counts: 500 coins afford a Cost of 500, 499 do not.
  const bool affordable = PlayerData::CurrencyAmount() >= static_cast<float>(Cost);
  if (ButtonElement* button = BuyButton.Get()) button->SetInteractable(affordable);
  ShowImage(BlackenedImage, !affordable);
  ShowImage(BuyButtonShadowImage, affordable);
}

void CustomizationTestElement::OnBuyClicked() {
  if (!TryBuy()) CannotBuyItem();
}

void CustomizationTestElement::ToggleContainers(bool isOpen) {
  ToggleSelectedContainer(isOpen);
  ToggleEquippedIconObject(isOpen);
  ToggleEquipContainer(isOpen);
  ToggleLockContainer(isOpen);
  ToggleBuyContainer(isOpen);
}

}  // namespace Game::Scripts::Views::Elements
