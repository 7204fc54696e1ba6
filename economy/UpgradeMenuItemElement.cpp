/*
 * Draws an upgrade row with a price and a buy button, and carries a purchase through to the bar.
 * SetData and a successful buy both go through Fill, which shows the offer and sets maxed_, and
 * then through StepBar, which relies on that flag. While the row is enabled, coin changes arrive
 * through a subscription and refresh the button alone. A buy answers through a callback that holds
 * the row by reference, since the row may be gone by then.
 */
#include "economy/UpgradeMenuItemElement.h"

#include <cmath>
#include <memory>

#include "core/models/PlayerData.h"
#include "economy/NotEnoughCoinsPopupParams.h"
#include "economy/PremiumShopController.h"
#include "economy/UpgradeLevelBar.h"
#include "engine/base/Culture.h"
#include "engine/base/NumberFormat.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/localization/Localization.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PopupManager.h"
#include "framework/stats/StatMap.h"
#include "ui/buttons/ButtonElement.h"

namespace Game::Scripts::Views::Elements {
namespace {

using Controllers::PremiumShopController;
using Models::PlayerData;

}  // namespace

void UpgradeMenuItemElement::OnEnable() {
  coinsChanged_ = Qelvane::Plugins::QelStats::FindStat(&PlayerData::Stats(), "CurrencyAmount")
                      .Changed()
                      .Subscribe(GetHandle(), [this] { OnCoinsChanged(); });
}

void UpgradeMenuItemElement::OnDisable() { coinsChanged_.Reset(); }

void UpgradeMenuItemElement::SetData(const Models::UpgradeData& viewData) {
  Fill(viewData);
  // Equal start and target without animation put the bar straight at the level. An offer already
  // at its maximum takes the widened layout here too.
  StepBar(viewData.Level(), viewData.Level(), false);
}

void UpgradeMenuItemElement::Fill(const Models::UpgradeData& offer) {
  UpgradeItemElement::SetData(offer);
  const float price = offer.Price();
  // A price between 0 and 1 shows both labels; nothing shows only the free one.
  if (engine::GameObject* container = PriceTextContainer.Get()) container->SetActive(price > 0.0f);
  if (engine::GameObject* container = FreeTextContainer.Get()) container->SetActive(price < 1.0f);
  if (engine::ui::Text* text = PriceText.Get())
    text->SetText(engine::NumberFormat::FormatN(price, 0, engine::Culture::Device()));
  UpgradeLevelBar::Fill(ProgressBar.Get(), ProgressText.Get(), offer);
  maxed_ = offer.Level() == offer.MaxLevel();
  EnableBuyButton();
  if (engine::ui::Text* text = Description.Get()) {
    std::string term = "Upgrades/";
    term += offer.UpgradeId();
    term += "Desc";
    text->SetText(engine::Localization::Current().TranslateOrName(term));
  }
}

void UpgradeMenuItemElement::StepBar(int start, int target, bool animate) {
  engine::ui::Slider* bar = ProgressBar.Get();
  const float to = static_cast<float>(target);
  // IsFull also answers true without a bar, so the bar can be used unchecked inside this branch.
  // Going from level 2 to 3 of 5 leaves a distance of 2 to the maximum, so the short step runs.
  if (!UpgradeLevelBar::IsFull(bar, to)) {
    bar->SetValue(static_cast<float>(start));
    UpgradeLevelBar::MoveValue(*bar, to, kBarStepSeconds, animate, {});
    return;
  }
  ButtonElement* button = BuyButton.Get();
  if (button != nullptr) button->SetActive(!maxed_);
  if (bar != nullptr) {
    UpgradeLevelBar::MoveValue(*bar, to, MaxingAnimTime, animate, {});
    UpgradeLevelBar::Widen(*bar, SliderMaxSize, MaxingAnimTime, animate);
  }
  engine::GameObject* container = button != nullptr ? button->Container() : nullptr;
  if (container == nullptr) return;
  engine::Transform& transform = container->GetTransform();
  engine::tween::KillTweensOf(transform);
  // Only the x scale goes to zero, so the button's container closes sideways while the bar widens.
  const engine::Vector3 shrunk{0.0f, transform.LocalScale().y, transform.LocalScale().z};
  if (!animate) {
    transform.SetLocalScale(shrunk);
    return;
  }
  engine::tween::Scale(transform, shrunk, MaxingAnimTime).SetTarget(transform);
}

void UpgradeMenuItemElement::OnCoinsChanged() {
  ButtonElement* button = BuyButton.Get();
  if (button == nullptr) return;
  if (!maxed_) button->SetActive(true);
  EnableBuyButton();
}

void UpgradeMenuItemElement::EnableBuyButton() {
  ButtonElement* button = BuyButton.Get();
  if (button == nullptr) return;
  // A price equal to the coins is still affordable. With the shop initialized the button stays
  // enabled even when coins are short, because the click then leads to the coins popup.
  button->SetEnable(Data().Price() <= PlayerData::CurrencyAmount() || PremiumShopController::IsInitialized);
}

void UpgradeMenuItemElement::UpgradeButtonClicked() {
  // Copied: the callback replaces the row's offer while the buy still reads the one it was handed.
  const Models::UpgradeData offer = Data();
  offer.Buy([ref = engine::Ref<UpgradeMenuItemElement>(this)](const Models::UpgradeData& after, bool upgraded) {
    UpgradeMenuItemElement* row = ref.Get();
    if (upgraded) {
      if (row == nullptr) return;
      // Read before Fill, which overwrites the stored offer; afterwards the old level would be
      // lost.
      const int oldLevel = row->Data().Level();
      row->Fill(after);
      row->StepBar(oldLevel, after.Level(), true);
      return;
    }
    // This path needs no row, so the popup can open even when the row is gone.
    if (!PremiumShopController::IsInitialized) return;
    if (auto* popups = Qelvane::Plugins::QelNavigation::Nav::Popup())
      popups->Register(
          std::make_shared<Models::NotEnoughCoinsPopupParams>(static_cast<int>(std::nearbyint(after.Price()))));
  });
}

}  // namespace Game::Scripts::Views::Elements
