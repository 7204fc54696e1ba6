#pragma once

#include <memory>
#include <vector>

#include "framework/navigation/models/PanelParams.h"

namespace Game::Scripts::Models {

/// The request that opens the daily quests panel: from the main menu, or after a match with the quests' progress
/// when it began and the coins it paid, so the rows and the coin counter can animate from there.
class QuestPanelParams : public Qelvane::Plugins::QelNavigation::Models::PanelParams {
 public:
  /// From the main menu: "QuestPanel", queued, FromMenu.
  QuestPanelParams();
  /// After a match: "QuestPanel", stacked so that it opens before the other end-of-match screens.
  QuestPanelParams(std::vector<int> previousProgress, float earnedCoin, int previousWinCount, int previousLevel);

  /// The quests' displayed progress when the match began, in set order.
  std::vector<int> PreviousProgress;
  /// The coins the match paid.
  float EarnedCoin = 0.0f;
  /// Opened from the main menu.
  bool FromMenu = false;
  /// Carried, not read.
  int PreviousWinCount = 0;
  /// Carried, not read.
  int PreviousLevel = 0;

  /// A copy of the whole request.
  std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::PanelParams> CreateShallowCopy() const override;
};

}  // namespace Game::Scripts::Models
