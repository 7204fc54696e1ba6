/*
 * Adds upgrade rows to the base player card by filling the list after the base opening and
 * emptying it when the base card reports its close.
 */
#include "leagues/UpgradesPlayerInfoOverlay.h"

#include "economy/UpgradeItemListElement.h"
#include "leagues/PlayerInfoOverlayParams.h"

namespace Game::Scripts::Views {

namespace nav = Qelvane::Plugins::QelNavigation;

void UpgradesPlayerInfoOverlay::Open(const std::shared_ptr<nav::Models::OverlayParams>& params) {
  PlayerInfoOverlay::Open(params);
  // With params of another type the cast gives null and the rows are left as they are.
  if (const auto* request = dynamic_cast<const Models::PlayerInfoOverlayParams*>(params.get()))
    HandleUpgrades(request->Upgrades);
}

void UpgradesPlayerInfoOverlay::HandleUpgrades(const std::vector<Models::UpgradeData>& upgrades) {
  if (Elements::UpgradeItemListElement* list = UpgradeList.Get()) list->Initialize(upgrades);
}

// Subscribes before the base close starts, so a report raised during that call is still caught.
void UpgradesPlayerInfoOverlay::Close() {
  // The rows stay while the card scales out and go with its one report of the close.
  closed_ = Closed().Subscribe(GetHandle(), [this](bool) {
    if (Elements::UpgradeItemListElement* list = UpgradeList.Get()) list->Dispose();
    closed_.Reset();
  });
  PlayerInfoOverlay::Close();
}

int UpgradesPlayerInfoOverlay::GetFontSize(float) const { return RankAndScoreFontSize; }

}  // namespace Game::Scripts::Views
