#pragma once

#include <memory>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Ref.h"
#include "framework/log/QelLog.h"
#include "framework/navigation/models/AsyncPopupView.h"
#include "leagues/LeaderboardParams.h"

namespace engine {
class Template;
}
namespace Qelvane::QelTabControl {
class TabControl;
}
namespace Qelvane::Plugins::QelLeaderboard {
class Leaderboard;
}

namespace Game::Scripts::Views {

namespace Elements {
class LeaderboardElement;
}

/// The leagues popup: one tab per board (League, Regional, General) with the time left in each. It brings the
/// boards up to date behind its loading overlay and gives up, closing and showing "NoInternetOverlay", when they do
/// not come within the configured time. The view is made once and reused: it keeps its tabs while the number of
/// boards stays the same and reopens on the tab it was left on. While open it closes when a board runs out.
class LeaderboardPopup : public Qelvane::Plugins::QelNavigation::Models::AsyncPopupView {
 public:
  /// The tab bar and its panels (authored).
  engine::Ref<Qelvane::QelTabControl::TabControl> TabControl;
  /// The template of one tab's panel, whose root carries a LeaderboardElement; must outlive the view.
  const engine::Template* LeaderboardElementPrefab = nullptr;

  /// The boards of the last loading, League first, then Regional, then General.
  const std::vector<Qelvane::Plugins::QelLeaderboard::LeaderboardParams>& LeagueData() const { return leagueData_; }
  /// One panel per board, in tab order.
  const std::vector<engine::Ref<Elements::LeaderboardElement>>& Panels() const { return panels_; }

  bool CheckRequiredConditions(
      const std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::AsyncPopupParams>& params) override;
  /// Asks the league client for the boards and waits for them, at most the configured time.
  engine::Routine InitializeContent() override;
  using AsyncPopupView::Open;
  /// Builds the tabs and fills a panel per board; a board that is not ready shows its "try again" text.
  void Open(const std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::PopupParams>& params) override;
  /// The base report, then each ready table prepares its pinned player row.
  void OnOpened() override;
  /// Remembers the tab, closes, shows the banner again and stops following the boards' expiry.
  void Close() override;

  /// Makes the tabs when the number of boards changed and selects the remembered tab.
  void InitTabControl();
  /// The tab's caption for the board's mode.
  void SetTableTexts(engine::GameObject& tab, uint32_t mode);
  /// A board ran out while the popup is open: the popup closes.
  void OnLeaderboardExpired(Qelvane::Plugins::QelLeaderboard::Leaderboard& board);

 private:
  std::vector<Qelvane::Plugins::QelLeaderboard::LeaderboardParams> leagueData_;
  std::vector<engine::Ref<Elements::LeaderboardElement>> panels_;
  bool initialized_ = false;
  int lastActiveTabIndex_ = 0;
  int lastCount_ = 0;
  /// Counts the loadings, so that a late answer to an earlier one is not taken for the current one.
  int loading_ = 0;
  bool dataReceived_ = false;
  engine::Subscription leaderboardExpired_;
  Qelvane::Plugins::QelLog::QelLog log_{"LeaderboardPopup", Qelvane::Plugins::QelLog::DebugLevels::Info};
};

}  // namespace Game::Scripts::Views
