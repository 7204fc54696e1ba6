#pragma once

#include <memory>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Ref.h"
#include "framework/log/QelLog.h"
#include "framework/navigation/models/PanelView.h"

namespace engine {
class GameObject;
class Template;
}  // namespace engine
namespace engine::ui {
class Text;
}
namespace Game::Scripts::Models {
class QuestPanelParams;
}
namespace Game::Scripts::UI {
class DynamicCurrencyBehaviour;
}
namespace Qelvane::Views::Behaviours {
class RewardedVideoButtonBehaviour;
}

namespace Game::Scripts::Views::Panels {

/// The daily quests screen (content type "QuestPanel"): a row per quest with its progress, reward and claimed
/// state, the coins, the time until new quests and a rewarded video that renews the set. After a match the rows
/// fill from the progress the quests had when it began, and a row that completes claims the rewards while the coin
/// counter counts them up. Opened with a QuestPanelParams; it follows the quest controller, the popups and the
/// renew button only while open.
class QuestPanel : public Qelvane::Plugins::QelNavigation::Models::PanelView {
 public:
  /// Raised when the renew video was watched; the quest controller then renews the set.
  static engine::EventView<> Renew() { return renew_.View(); }

  /// The time-until-new-quests text (authored).
  engine::Ref<engine::ui::Text> RemainingText;
  /// The rows' parent (authored).
  engine::Ref<engine::GameObject> QuestsContainerTransform;
  /// The row template; its root carries a QuestInfoBehaviour (authored).
  std::shared_ptr<const engine::Template> QuestsInfoTemplate;
  /// The renew offer (authored).
  engine::Ref<Qelvane::Views::Behaviours::RewardedVideoButtonBehaviour> RenewButton;
  /// The coin counter (authored).
  engine::Ref<UI::DynamicCurrencyBehaviour> CurrencyElement;
  /// The renew offer's container (authored).
  engine::Ref<engine::GameObject> RenewContainer;

  using PanelView::Open;
  /// Shows the coins without the match's, builds the rows and follows the quests, the popups and the renew offer.
  void Open(const std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::PanelParams>& params) override;
  /// Stops following, destroys the rows and reports closed.
  void Close() override;

  /// From the menu back to the main menu; after a match on to the next end-of-match screen.
  void OkButton();
  /// Asks the renew offer for its video.
  void OnRenewClicked();

  /// The rows made, in set order.
  const std::vector<engine::Ref<engine::GameObject>>& Quests() const { return quests_; }

  static inline Qelvane::Plugins::QelLog::QelLog Log{"QuestPanel", Qelvane::Plugins::QelLog::DebugLevels::Info};

 protected:
  void OnUpdate() override;

 private:
  void BuildRows();
  void RebuildRows();
  void DestroyRows();
  void OnQuestClaimed(float reward);
  void OnPopupOpened();
  void OnPopupClosed();

  static inline engine::Event<> renew_;
  std::vector<engine::Ref<engine::GameObject>> quests_;
  std::vector<int> currentQuestProgresses_;
  std::shared_ptr<const Models::QuestPanelParams> questPanelParams_;
  float earnedAmountFromMatch_ = 0.0f;
  float currentCoins_ = 0.0f;
  int changeAmount_ = 0;
  std::vector<engine::Subscription> subscriptions_;
  engine::Subscription allPopupsClosed_;
  engine::Subscription coinsFollowed_;
};

}  // namespace Game::Scripts::Views::Panels
