/*
 * Opens or closes the shop entry according to shop readiness, the player's world and the active
 * popup. Creation only schedules Initialize for when the root controller is ready; Initialize
 * reads the world threshold and, if it is not yet reached, listens for world changes. Enabling
 * evaluates the conditions again, and every result goes through SetOpen.
 */
#include "ui/buttons/PremiumShopRouterButtonBehaviour.h"

#include <string>

#include "core/config/GameConfig.h"
#include "core/models/PlayerData.h"
#include "economy/PremiumShopController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "flow/GameController.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PopupManager.h"
#include "framework/navigation/models/ContentBase.h"
#include "framework/stats/StatMap.h"
#include "ui/buttons/ViewTriggerButton.h"

namespace Game::Scripts::Views::Elements {

using Controllers::PremiumShopController;
using Models::PlayerData;

void PremiumShopRouterButtonBehaviour::OnCreate() {
  Controllers::GameController* root = Controllers::GameController::Instance();
  if (root == nullptr) return;
  // The callback can run after this component is gone, so the captured handle is checked before
  // any member is touched.
  root->DoAfterInitialized([handle = GetHandle(), this] {
    if (engine::IsLive(handle)) Initialize();
  });
}

void PremiumShopRouterButtonBehaviour::Initialize() {
  blockedTillWorld_ = Models::GameConfig::Instance().PSDisplayWorld.Get();
  const bool worldReached = PlayerData::World() >= blockedTillWorld_;
  SetOpen(PremiumShopController::IsInitialized && worldReached);
  // With a threshold of 3 and a player in world 2 the entry starts closed and listens; the change
  // to world 3 opens it. A player already in world 3 needs no subscription.
  if (!worldReached) {
    worldChanged_ = Qelvane::Plugins::QelStats::FindStat(&PlayerData::Stats(), "World")
                        .Changed()
                        .Subscribe(GetHandle(), [this] { OnWorldChanged(); });
  }
  initialized_ = true;
}

void PremiumShopRouterButtonBehaviour::OnEnable() {
  // Until Initialize has run, the threshold is still 0 and the world test would pass too early.
  if (!initialized_) return;
  SetOpen(PremiumShopController::IsInitialized && !BlockingPopupShown() && PlayerData::World() >= blockedTillWorld_);
}

void PremiumShopRouterButtonBehaviour::OnDestroy() { worldChanged_.Reset(); }

void PremiumShopRouterButtonBehaviour::OnWorldChanged() {
  // Returning here keeps the subscription, so a later world change tries again; it is dropped only
  // when the entry opens.
  if (!PremiumShopController::IsInitialized || PlayerData::World() < blockedTillWorld_) return;
  worldChanged_.Reset();
  SetOpen(true);
}

void PremiumShopRouterButtonBehaviour::SetOpen(bool open) {
  if (engine::ui::Button* button = Button.Get()) {
    button->SetInteractable(open);
  } else {
    GetGameObject().SetActive(open);
  }
  if (ViewTriggerButton* trigger = Trigger.Get()) trigger->SetEnabled(open);
}

bool PremiumShopRouterButtonBehaviour::BlockingPopupShown() {
  Qelvane::Plugins::QelNavigation::PopupManager* popups = Qelvane::Plugins::QelNavigation::Nav::Popup();
  if (popups == nullptr) return false;
  const Qelvane::Plugins::QelNavigation::Models::ContentBase* active = popups->ActiveView();
  // No popup manager and no active popup both count as not blocked.
  if (active == nullptr) return false;
  const std::string& type = active->ContentType;
  return type == "NotEnoughCoinsPopup" || type == "UnlockPopup" || type == "PremiumShopPopup";
}

}  // namespace Game::Scripts::Views::Elements
