#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "framework/log/QelLog.h"
#include "framework/navigation/models/OverlayView.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
namespace Game::Scripts::Models {
struct LeagueEntryData;
}

namespace Game::Scripts::Views {

/// The card of a league table's player ("PlayerInfoOverlay"): name, level, rank, score and flag, with the scene's
/// display character dressed in the player's hat and jersey. Closing it dresses the character in the local
/// player's own hat and jersey again.
class PlayerInfoOverlay : public Qelvane::Plugins::QelNavigation::Models::OverlayView {
 public:
  /// The card's texts and flag (authored).
  engine::Ref<engine::ui::Text> LevelText;
  engine::Ref<engine::ui::Text> NameText;
  engine::Ref<engine::ui::Text> ScoreText;
  engine::Ref<engine::ui::Text> RankText;
  engine::Ref<engine::ui::Image> CountryFlag;
  /// Holds the close button (authored).
  engine::Ref<engine::GameObject> ButtonContainer;

  using OverlayView::Open;
  /// The base opening, then the row of the request (a PlayerInfoOverlayParams) is shown.
  void Open(const std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::OverlayParams>& params) override;
  /// The base closing; the display character wears the local player's outfit again.
  void Close() override;
  /// Fills the card from the row and dresses the display character in its hat and jersey.
  void HandleView(const Models::LeagueEntryData& entry);
  /// Shows or hides the close button's container with the button.
  void SetCloseButtonVisibility(bool visible) override;
  /// The rank text's font size: 20 from 10 000 000 on, 25 below.
  virtual int GetFontSize(float value) const;

 private:
  Qelvane::Plugins::QelLog::QelLog log_{"PlayerInfoOverlay", Qelvane::Plugins::QelLog::DebugLevels::Info};
};

}  // namespace Game::Scripts::Views
