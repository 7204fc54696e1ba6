#pragma once

#include <string>

#include "engine/base/DateTime.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "leagues/LeaderboardParams.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

namespace Game::Scripts::Views::Elements {

class LeaderboardScrollerElement;

/// One tab of the leagues popup: the board's table, the time left until its period ends, and the "try again"
/// notice shown in place of a table that is not ready.
class LeaderboardElement : public engine::Component {
 public:
  /// Shown in place of a table that is not ready (authored).
  engine::Ref<engine::GameObject> TryAgainText;
  /// The time left in the board's period (authored).
  engine::Ref<engine::ui::Text> RemainingTimeText;
  /// The table (authored).
  engine::Ref<LeaderboardScrollerElement> Scroller;
  /// Holds the texts above the table (authored).
  engine::Ref<engine::GameObject> TopTextContainer;

  /// Whether the board it shows is ready.
  bool IsReady() const { return table_.Ready; }
  /// The board it shows.
  const Qelvane::Plugins::QelLeaderboard::LeaderboardParams& Table() const { return table_; }

  /// Shows the board: a ready one fills the table (a League table with its zones, scrolled to the player when it
  /// comes on screen); either way the countdown's label is read.
  void Initialize(const Qelvane::Plugins::QelLeaderboard::LeaderboardParams& table);
  /// Prepares the table's pinned player row.
  void InitPlayerCellClone();
  /// Scrolls the table to the player's row.
  void FocusPlayerCell();
  /// The countdown's text for the time left: days and hours, else hours, minutes and seconds after the label.
  std::string RemainingText(engine::TimeSpan remaining) const;

 protected:
  void OnUpdate() override;
  void OnDisable() override;

 private:
  Qelvane::Plugins::QelLeaderboard::LeaderboardParams table_;
  engine::DateTime expireTime_;
  std::string remainingLabel_;
};

}  // namespace Game::Scripts::Views::Elements
