#pragma once

#include <memory>
#include <vector>

#include "economy/UpgradeData.h"
#include "framework/navigation/models/OverlayParams.h"

namespace Game::Scripts::Models {

struct LeagueEntryData;

/// The request for a player card: the table row it shows and, for the card with upgrades, the player's upgrade
/// offers. Both cards have the close button, the background and the scale animation.
class PlayerInfoOverlayParams : public Qelvane::Plugins::QelNavigation::Models::OverlayParams {
 public:
  /// The card with the upgrade rows ("PlayerInfoUpgradesOverlay").
  PlayerInfoOverlayParams(std::shared_ptr<const LeagueEntryData> data, std::vector<UpgradeData> upgrades)
      : OverlayParams("PlayerInfoUpgradesOverlay"), Data(std::move(data)), Upgrades(std::move(upgrades)) {}
  /// The plain card ("PlayerInfoOverlay").
  explicit PlayerInfoOverlayParams(std::shared_ptr<const LeagueEntryData> data)
      : OverlayParams("PlayerInfoOverlay"), Data(std::move(data)) {}

  /// The row the card is about.
  std::shared_ptr<const LeagueEntryData> Data;
  /// One offer per upgrade row, in order; empty for the plain card.
  std::vector<UpgradeData> Upgrades;
};

}  // namespace Game::Scripts::Models
