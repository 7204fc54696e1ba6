#include "app/headless/ScriptedPlayer.h"

#include <vector>

#include "economy/LootboxPopupParams.h"
#include "economy/QelRewardPopupBase.h"
#include "economy/QuestController.h"
#include "economy/QuestPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameOverPanel.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PanelManager.h"
#include "framework/navigation/PopupManager.h"
#include "framework/navigation/models/PanelView.h"
#include "ui/buttons/ButtonElement.h"
#include "ui/popups/LootboxPopup.h"

namespace app {
namespace {

using ::Game::Scripts::Views::Elements::ButtonElement;
using ::Game::Scripts::Views::LootboxPopup;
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

/// The popup on screen when it is one the player answers (a reward or a lootbox), or null.
Qelvane::Plugins::QelNavigation::Models::PopupView* ActiveAnsweredPopup() {
  auto* popups = Qelvane::Plugins::QelNavigation::Nav::Popup();
  auto* popup = popups != nullptr ? popups->ActivePopupView() : nullptr;
  if (dynamic_cast<Qelvane::Plugins::QelRewards::QelRewardPopupBase*>(popup) != nullptr ||
      dynamic_cast<LootboxPopup*>(popup) != nullptr)
    return popup;
  return nullptr;
}

/// A lootbox given for nothing is opened and its loot taken; one that needs a video is closed unopened.
engine::ui::RectTransform* LootboxButton(LootboxPopup& lootbox) {
  if (lootbox.Mode() == ::Game::Scripts::Views::LootViewMode::ClaimLoot)
    return Pressable(lootbox.ClaimRewardButton.Get());
  const auto& request = lootbox.Parameters();
  if (request != nullptr && !request->EnforceAd()) return Pressable(ButtonUnder(lootbox.OpenLootButtonRoot.Get()));
  return Pressable(lootbox.CloseButton.Get());
}

}  // namespace

engine::ui::RectTransform* ScriptedPlayer::ButtonToPress() const {
  // A popup lies over the panel: it is answered first.
  if (auto* popup = ActiveAnsweredPopup()) {
    if (auto* lootbox = dynamic_cast<LootboxPopup*>(popup)) return LootboxButton(*lootbox);
    return Pressable(static_cast<Qelvane::Plugins::QelRewards::QelRewardPopupBase*>(popup)->ClaimButton.Get());
  }
  auto* panels = Qelvane::Plugins::QelNavigation::Nav::Panel();
  auto* panel = panels != nullptr ? panels->ActivePanelView() : nullptr;
  if (panel == nullptr) return nullptr;
  if (panel->ContentType == Qelvane::Plugins::QelNavigation::Nav::kMainMenuPanel)
    return Named(panel->GetGameObject(), "PlayButton");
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
  auto* panels = Qelvane::Plugins::QelNavigation::Nav::Panel();
  const void* active = ActiveAnsweredPopup();
  if (active == nullptr) active = panels != nullptr ? panels->ActivePanelView() : nullptr;
  const double now = engine::Time::RealtimeSinceStartupAsDouble();
  if (active != activePanel_) {
    activePanel_ = active;
    activeSince_ = now;
  }
  if (active == nullptr || now - activeSince_ < kLookSeconds) return;
  engine::ui::RectTransform* button = ButtonToPress();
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
