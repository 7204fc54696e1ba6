#pragma once

#include "engine/base/Color.h"
#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
class Toggle;
}  // namespace engine::ui

namespace Game::Scripts::Views::Elements {

/// The look of a tab of the leagues popup: the selected tab shows its background and a full, larger caption.
class LeaderboardToggleElement : public engine::Component {
 public:
  /// Raised by every press with the tab and whether it is now on; nothing in the game follows it.
  static engine::EventView<LeaderboardToggleElement&, bool> Clicked() { return clicked_.View(); }

  /// Shown while the tab is selected (authored).
  engine::Ref<engine::GameObject> ActiveBackground;
  /// The caption whose colour and size follow the selection (authored).
  engine::Ref<engine::ui::Text> ActiveText;
  /// The tab's toggle (authored).
  engine::Ref<engine::ui::Toggle> Toggle;

  /// Font sizes of the caption of a selected and of another tab.
  static constexpr int kOnFontSize = 40;
  static constexpr int kOffFontSize = 35;

  /// Bound to the toggle's change: shows the state and raises Clicked.
  void ToggleClicked();

 protected:
  void OnStart() override;

 private:
  static inline engine::Event<LeaderboardToggleElement&, bool> clicked_;
  engine::Color textColor_ = engine::Color::White();
};

}  // namespace Game::Scripts::Views::Elements
