#include "app/headless/ScriptedPlayer.h"

#include <algorithm>
#include <memory>
#include <typeinfo>
#include <vector>

#include "core/models/PlayerData.h"
#include "economy/CustomizationPanel.h"
#include "economy/LootboxPopupParams.h"
#include "economy/QelRewardPopupBase.h"
#include "economy/QuestController.h"
#include "economy/QuestPanel.h"
#include "economy/RewardedUpgradePopup.h"
#include "economy/UpgradeController.h"
#include "economy/UpgradeItemListElement.h"
#include "economy/UpgradeMenuItemElement.h"
#include "economy/UpgradePanel.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameOverPanel.h"
#include "flow/MainMenuPanel.h"
#include "flow/TutorialController.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PanelManager.h"
#include "framework/navigation/PopupManager.h"
#include "framework/navigation/models/PanelView.h"
#include "ui/buttons/ButtonElement.h"
#include "ui/buttons/PremiumShopParameterGetter.h"
#include "ui/popups/LootboxPopup.h"
#include "ui/popups/PremiumShopPopup.h"

namespace app {
namespace {

using ::Game::Scripts::Views::Elements::ButtonElement;
using ::Game::Scripts::Views::LootboxPopup;
using ::Game::Scripts::Views::PremiumShopPopup;
using ::Game::Scripts::Views::Panels::CustomizationPanel;
using ::Game::Scripts::Views::Panels::GameOverPanel;

/// The button's rectangle while a press would reach it: shown, enabled and interactable.
engine::ui::RectTransform* Pressable(ButtonElement* button) {
  if (button == nullptr || !button->IsActive() || !button->IsEnabled() || !button->IsInteractable()) return nullptr;
  if (!button->GetGameObject().ActiveInHierarchy()) return nullptr;
  return button->GetComponent<engine::ui::RectTransform>();
}

/// The active rectangle named name under root, or null.
engine::ui::RectTransform* Named(engine::GameObject& root, const char* name) {
  std::vector<engine::ui::RectTransform*> rects;
  root.GetComponentsInChildren(rects);
  for (engine::ui::RectTransform* rect : rects)
    if (rect->GetGameObject().Name() == name && rect->GetGameObject().ActiveInHierarchy()) return rect;
  return nullptr;
}

/// The rectangle of the stock button while a press would reach it: shown and enabled.
engine::ui::RectTransform* Pressable(engine::ui::Button* button) {
  if (button == nullptr || !button->Enabled() || !button->GetGameObject().ActiveInHierarchy()) return nullptr;
  return button->GetComponent<engine::ui::RectTransform>();
}

/// The first game button under root, or null.
ButtonElement* ButtonUnder(engine::GameObject* root) {
  if (root == nullptr) return nullptr;
  std::vector<ButtonElement*> buttons;
  root->GetComponentsInChildren(buttons);
  return buttons.empty() ? nullptr : buttons.front();
}

/// The popup on screen when it is one the player answers (a reward or a lootbox), or null. A popup of the kind last
/// found unanswered is known by its type, without the casts.
Qelvane::Plugins::QelNavigation::Models::PopupView* ActiveAnsweredPopup(const std::type_info*& unansweredKind) {
  auto* popups = Qelvane::Plugins::QelNavigation::Nav::Popup();
  auto* popup = popups != nullptr ? popups->ActivePopupView() : nullptr;
  if (popup == nullptr || (unansweredKind != nullptr && typeid(*popup) == *unansweredKind)) return nullptr;
  if (dynamic_cast<Qelvane::Plugins::QelRewards::QelRewardPopupBase*>(popup) != nullptr ||
      dynamic_cast<LootboxPopup*>(popup) != nullptr ||
      dynamic_cast<::Game::Scripts::Views::RewardedUpgradePopup*>(popup) != nullptr)
    return popup;
  unansweredKind = &typeid(*popup);
  return nullptr;
}

/// The premium shop when it is the popup on screen, or null.
PremiumShopPopup* ActiveShopPopup() {
  auto* popups = Qelvane::Plugins::QelNavigation::Nav::Popup();
  return dynamic_cast<PremiumShopPopup*>(popups != nullptr ? popups->ActivePopupView() : nullptr);
}

Qelvane::Plugins::QelNavigation::Models::PanelView* ActivePanel() {
  auto* panels = Qelvane::Plugins::QelNavigation::Nav::Panel();
  return panels != nullptr ? panels->ActivePanelView() : nullptr;
}

/// The game button of the active object named name under root, or null.
ButtonElement* NamedButton(engine::GameObject& root, const char* name) {
  engine::ui::RectTransform* rect = Named(root, name);
  return rect != nullptr ? ButtonUnder(&rect->GetGameObject()) : nullptr;
}

/// A lootbox given for nothing is opened and its loot taken; one that needs a video is closed unopened.
engine::ui::RectTransform* LootboxButton(LootboxPopup& lootbox) {
  if (lootbox.Mode() == ::Game::Scripts::Views::LootViewMode::ClaimLoot)
    return Pressable(lootbox.ClaimRewardButton.Get());
  const auto& request = lootbox.Parameters();
  if (request != nullptr && !request->EnforceAd()) return Pressable(ButtonUnder(lootbox.OpenLootButtonRoot.Get()));
  return Pressable(lootbox.CloseButton.Get());
}

/// The upgrades button when the player can afford an upgrade or a guided step points there; else null.
engine::ui::RectTransform* UpgradesButton(::Game::Scripts::Views::Panels::MainMenuPanel& menu) {
  using ::Game::Scripts::Controllers::UpgradeController;
  engine::GameObject* container = menu.UpgradeButtonContainer.Get();
  if (container == nullptr) return nullptr;
  const float coins = ::Game::Scripts::Models::PlayerData::CurrencyAmount();
  const auto offers = UpgradeController::Enumerate(UpgradeController::GetPlayerUpgrades());
  const bool affordable = std::any_of(offers.begin(), offers.end(), [coins](const auto& offer) {
    return offer.Level() < offer.MaxLevel() && offer.Price() <= coins;
  });
  if (!affordable && !::Game::Scripts::Controllers::TutorialController::TutorialActive()) return nullptr;
  return Pressable(ButtonUnder(container));
}

/// On the upgrade screen: the buy button of the cheapest row the coins cover, else home.
engine::ui::RectTransform* UpgradePanelButton(::Game::Scripts::Views::Panels::UpgradePanel& panel) {
  using ::Game::Scripts::Views::Elements::UpgradeMenuItemElement;
  UpgradeMenuItemElement* cheapest = nullptr;
  if (auto* list = panel.UpgradeItemList.Get()) {
    const float coins = ::Game::Scripts::Models::PlayerData::CurrencyAmount();
    for (int i = 0; auto* row = dynamic_cast<UpgradeMenuItemElement*>(list->Row(i)); ++i) {
      const bool affordable = !row->Maxed() && row->Data().Price() <= coins;
      if (affordable && Pressable(row->BuyButton.Get()) != nullptr &&
          (cheapest == nullptr || row->Data().Price() < cheapest->Data().Price()))
        cheapest = row;
    }
  }
  if (cheapest != nullptr) return Pressable(cheapest->BuyButton.Get());
  engine::ui::RectTransform* home = Named(panel.GetGameObject(), "HomeButton");
  return home != nullptr ? Pressable(ButtonUnder(&home->GetGameObject())) : nullptr;
}

}  // namespace

const void* ScriptedPlayer::Screen::LookedAt() const {
  if (answeredPopup != nullptr) return answeredPopup;
  if (shop != nullptr) return shop;
  return panel;
}

ScriptedPlayer::Screen ScriptedPlayer::LookAtScreen() const {
  Screen screen;
  screen.answeredPopup = ActiveAnsweredPopup(unansweredPopup_);
  if (screen.answeredPopup != nullptr) return screen;
  if (tour_ != Tour::Done) screen.shop = ActiveShopPopup();
  if (screen.shop == nullptr) screen.panel = ActivePanel();
  return screen;
}

engine::ui::RectTransform* ScriptedPlayer::TourButton() {
  auto* panel = ActivePanel();
  const bool onMenu = panel != nullptr && panel->ContentType == Qelvane::Plugins::QelNavigation::Nav::kMainMenuPanel;
  PremiumShopPopup* shop = ActiveShopPopup();
  if (tour_ == Tour::Customization && dynamic_cast<CustomizationPanel*>(panel) != nullptr) tour_ = Tour::Home;
  if (tour_ == Tour::Home && onMenu) tour_ = Tour::Shop;
  if (tour_ == Tour::Shop && shop != nullptr) tour_ = Tour::CloseShop;
  if (tour_ == Tour::CloseShop && shop == nullptr) tour_ = Tour::Done;
  switch (tour_) {
    case Tour::Customization: {
      if (!onMenu) return nullptr;
      ButtonElement* button = NamedButton(panel->GetGameObject(), "CustomizationButton");
      if (button == nullptr) {
        engine::Log::Warning("ScriptedPlayer: the main menu has no customization button; the menu tour ends.");
        tour_ = Tour::Done;
      }
      return Pressable(button);
    }
    case Tour::Home:
      return panel != nullptr ? Pressable(NamedButton(panel->GetGameObject(), "HomeButton")) : nullptr;
    case Tour::Shop: {
      if (!onMenu) return nullptr;
      engine::ui::RectTransform* entry = Named(panel->GetGameObject(), "PremiumShopButton");
      if (entry == nullptr) {
        engine::Log::Warning("ScriptedPlayer: the main menu has no premium shop button; the menu tour ends.");
        tour_ = Tour::Done;
        return nullptr;
      }
      engine::ui::Button* stock = entry->GetComponent<engine::ui::Button>();
      if (stock != nullptr && stock->IsInteractable())
        if (engine::ui::RectTransform* open = Pressable(stock)) return open;
      // The entry opens from a later world; the tour opens the shop with the parameters a tap would give.
      auto* getter = entry->GetComponent<::Game::Scripts::Views::Elements::PremiumShopParameterGetter>();
      auto* popups = Qelvane::Plugins::QelNavigation::Nav::Popup();
      auto params = getter != nullptr ? getter->Get() : nullptr;
      auto popup = std::dynamic_pointer_cast<Qelvane::Plugins::QelNavigation::Models::PopupParams>(params);
      if (popups == nullptr || popup == nullptr) {
        engine::Log::Warning("ScriptedPlayer: the premium shop cannot be opened; the menu tour ends.");
        tour_ = Tour::Done;
        return nullptr;
      }
      engine::Log::Info("ScriptedPlayer: the shop's menu entry is still closed; the tour opens the shop as it would.");
      popups->Register(popup);
      activeSince_ = engine::Time::RealtimeSinceStartupAsDouble() + kRetrySeconds;
      return nullptr;
    }
    case Tour::CloseShop:
      return shop != nullptr ? Pressable(shop->CloseButton.Get()) : nullptr;
    case Tour::Done:
      break;
  }
  return nullptr;
}

engine::ui::RectTransform* ScriptedPlayer::ButtonToPress(const Screen& screen) {
  // A popup lies over the panel: it is answered first.
  if (auto* popup = screen.answeredPopup) {
    if (auto* lootbox = dynamic_cast<LootboxPopup*>(popup)) return LootboxButton(*lootbox);
    // The free upgrade needs a video: declined.
    if (dynamic_cast<::Game::Scripts::Views::RewardedUpgradePopup*>(popup) != nullptr)
      return Pressable(popup->CloseButton.Get());
    return Pressable(static_cast<Qelvane::Plugins::QelRewards::QelRewardPopupBase*>(popup)->ClaimButton.Get());
  }
  auto* panel = screen.panel;
  if (tour_ != Tour::Done) {
    engine::ui::RectTransform* next = TourButton();
    if (tour_ != Tour::Done) return next;
    // A tour that just ended may have looked at the shop instead of the panel.
    panel = ActivePanel();
  }
  if (panel == nullptr) return nullptr;
  const bool onMenu = panel->ContentType == Qelvane::Plugins::QelNavigation::Nav::kMainMenuPanel;
  // A panel's kind decides the casts below, so a kind that offered nothing is passed over without them each frame.
  if (!onMenu && inertPanel_ != nullptr && typeid(*panel) == *inertPanel_) return nullptr;
  auto* menu = dynamic_cast<::Game::Scripts::Views::Panels::MainMenuPanel*>(panel);
  if (menu != nullptr)
    if (engine::ui::RectTransform* upgrades = UpgradesButton(*menu)) return upgrades;
  if (auto* upgrades = dynamic_cast<::Game::Scripts::Views::Panels::UpgradePanel*>(panel))
    return UpgradePanelButton(*upgrades);
  if (onMenu) return Named(panel->GetGameObject(), "PlayButton");
  if (dynamic_cast<::Game::Scripts::Views::Panels::QuestPanel*>(panel) != nullptr) {
    // The completed rows claim as their fill ends; the player reads on once nothing is left to claim.
    auto* quests = ::Game::Scripts::Controllers::QuestController::Instance();
    if (quests != nullptr && quests->CurrenDailyQuest() && quests->CurrenDailyQuest()->UnclaimedRewardCount() > 0)
      return nullptr;
    return Named(panel->GetGameObject(), "OkButton");
  }
  if (auto* result = dynamic_cast<GameOverPanel*>(panel)) {
    // The rewarded offers are declined: the next match when offered, else home.
    for (const engine::Ref<ButtonElement>* next :
         {&result->NextLevelButton, &result->NextLevelButtonWithBg, &result->ContinueButton,
          &result->ContinueButtonLiveTuneWin, &result->ContinueButtonLiveTuneLose})
      if (engine::ui::RectTransform* button = Pressable(next->Get())) return button;
    return Pressable(result->HomeButton.Get());
  }
  if (menu == nullptr) inertPanel_ = &typeid(*panel);
  return nullptr;
}

void ScriptedPlayer::OnUpdate() {
  engine::ui::EventSystem* events = engine::ui::EventSystem::Current();
  if (events == nullptr) return;
  if (releasePending_) {
    events->Input().Release(pressedAt_);
    releasePending_ = false;
    return;
  }
  const Screen screen = LookAtScreen();
  const void* active = screen.LookedAt();
  const double now = engine::Time::RealtimeSinceStartupAsDouble();
  if (active != activePanel_) {
    activePanel_ = active;
    activeSince_ = now;
  }
  if (active == nullptr || now - activeSince_ < kLookSeconds) return;
  engine::ui::RectTransform* button = ButtonToPress(screen);
  if (button == nullptr) return;
  const auto corners = button->GetWorldCorners();
  pressedAt_ = {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
  events->Input().Press(pressedAt_);
  releasePending_ = true;
  ++presses_;
  // A screen that stays after the press (the press missed) is tried again a while later.
  activeSince_ = now + kRetrySeconds;
}

}  // namespace app
