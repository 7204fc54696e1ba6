/*
 * Runs the upgrade screen from opening to closing. Open hides the banner, listens for popups
 * closing so as to hide it again, and hands the offers of the request to the row list. Close drops
 * that subscription first and then runs OnClosed, which clears the rows.
 */
#include "economy/UpgradePanel.h"

#include "core/models/PlayerData.h"
#include "economy/UpgradeItemListElement.h"
#include "economy/UpgradePanelParams.h"
#include "flow/MainMenuPanelParams.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PanelManager.h"
#include "framework/navigation/PopupManager.h"
#include "services/ads/AdController.h"

namespace Game::Scripts::Views::Panels {
namespace {

namespace nav = Qelvane::Plugins::QelNavigation;
using Qelvane::Controllers::AdController;

void HideBanner() {
  if (AdController* ads = AdController::Find()) ads->ToggleBannerVisibility(false);
}

}  // namespace

void UpgradePanel::Open(const std::shared_ptr<nav::Models::PanelParams>& params) {
  HideBanner();
  // A popup over the screen may have shown the banner.
  if (auto* popups = nav::Nav::Popup()) allPopupsClosed_ = popups->AllPopupsClosed().Subscribe(GetHandle(), HideBanner);
  // The cast gives null for a request of another type or for no request, and the list is then left
  // alone.
  const auto* request = dynamic_cast<const Models::UpgradePanelParams*>(params.get());
  if (Elements::UpgradeItemListElement* list = UpgradeItemList.Get(); list != nullptr && request != nullptr)
    list->Initialize(request->UpgradeData);
  PanelView::Open(params);
}

void UpgradePanel::Close() {
  allPopupsClosed_.Reset();
  PanelView::Close();
  OnClosed();
}

void UpgradePanel::OnClosed() {
  // The base class is told first, so the rows still exist while it handles the closing.
  PanelView::OnClosed();
  if (Elements::UpgradeItemListElement* list = UpgradeItemList.Get()) list->Dispose();
}

void UpgradePanel::OnHomeButtonClicked() {
  if (auto* panels = nav::Nav::Panel())
    panels->ChangePanel(std::make_shared<Models::MainMenuPanelParams>(Models::PlayerData::Level(), 0));
}

}  // namespace Game::Scripts::Views::Panels
