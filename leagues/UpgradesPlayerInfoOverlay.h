#pragma once

#include <vector>

#include "economy/UpgradeData.h"
#include "engine/base/Event.h"
#include "leagues/PlayerInfoOverlay.h"

namespace Game::Scripts::Views {

namespace Elements {
class UpgradeItemListElement;
}

/// The player card with the player's upgrade levels ("PlayerInfoUpgradesOverlay"): one upgrade row per offer of
/// the request, made when the card opens and destroyed once it has closed.
class UpgradesPlayerInfoOverlay : public PlayerInfoOverlay {
 public:
  /// The upgrade rows' list (authored).
  engine::Ref<Elements::UpgradeItemListElement> UpgradeList;
  /// The rank text's font size on this card (authored).
  int RankAndScoreFontSize = 30;

  using PlayerInfoOverlay::Open;
  /// The card's opening, then one upgrade row per offer of the request.
  void Open(const std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::OverlayParams>& params) override;
  /// The card's closing; the rows go once the card has reported closed.
  void Close() override;
  /// Makes one row per offer.
  void HandleUpgrades(const std::vector<Models::UpgradeData>& upgrades);
  int GetFontSize(float value) const override;

 private:
  engine::Subscription closed_;
};

}  // namespace Game::Scripts::Views
