#pragma once

#include <memory>

#include "engine/base/Event.h"
#include "engine/core/Ref.h"
#include "framework/navigation/models/PanelView.h"
#include "ui/IHasCurrencyElement.h"

namespace engine {
class GameObject;
}
namespace Game::Scripts::UI {
class DynamicCurrencyBehaviour;
class LevelBarElement;
}  // namespace Game::Scripts::UI

namespace Game::Scripts::Views::Panels {

/// The home screen between matches (content type "MainMenuPanel"): the coin counter, the world level bar and the
/// play button, whose click starts every match through PlayButtonClicked. Opened with a MainMenuPanelParams.
class MainMenuPanel : public Qelvane::Plugins::QelNavigation::Models::PanelView, public UI::IHasCurrencyElement {
 public:
  /// The player level from which the leagues button follows the leagues switch.
  static constexpr int kLeaderboardButtonLevel = 3;

  /// Raised by every play click; the hub starts a match on it.
  static engine::EventView<> PlayButtonClicked() { return playButtonClicked_.View(); }

  /// The coin counter (authored).
  engine::Ref<UI::DynamicCurrencyBehaviour> CurrencyBehaviour;
  /// The world level bar (authored).
  engine::Ref<UI::LevelBarElement> LevelBarElement;
  /// The object holding the leagues button (authored; optional).
  engine::Ref<engine::GameObject> LeaderboardButtonContainer;
  /// The object holding the upgrades button, shown only while the upgrades are on (authored; optional).
  engine::Ref<engine::GameObject> UpgradeButtonContainer;
  /// The daily quests button (authored; optional); shown only while the quests are on.
  engine::Ref<engine::GameObject> QuestButton;

  /// The coin counter, which coin effects fly to.
  UI::DynamicCurrencyBehaviour* GetCurrencyElement() override;

  using PanelView::Open;
  /// Asks for the banner, counts up the request's bonus coins, sets the level bar and opens.
  void Open(const std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::PanelParams>& params) override;
  /// Hides the screen, stops asking for the banner, reports closed and hides the level bar.
  void Close() override;

  /// The play button's click: raises PlayButtonClicked.
  void OnPlayButtonClicked();
  /// The leagues button's click: shows the backend rewards waiting, then queues the leagues popup.
  void OnLeaderboardButtonClicked();
  /// The customization button's click: the customization screen on the hat tab, its list at the top.
  void OnCustomizationButtonClicked();
  /// The upgrades button's click: the upgrade screen with the offers for the player's levels.
  void OnUpgradeButtonClicked();
  /// The daily quests button's click: the quest panel as opened from the menu.
  void OnQuestButtonClicked();

 private:
  static inline engine::Event<> playButtonClicked_;
  engine::Subscription allPopupsClosed_;
};

}  // namespace Game::Scripts::Views::Panels
