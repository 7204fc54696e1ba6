#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "economy/CustomizationItemData.h"
#include "engine/base/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"
#include "framework/navigation/models/PanelView.h"

namespace engine {
class GameObject;
class Template;
}  // namespace engine
namespace engine::ui {
class ScrollRect;
class Text;
class Toggle;
}  // namespace engine::ui
namespace Qelvane::Utility {
class QelToggleGroup;
}
namespace Game::Scripts::Models {
class CustomizationPanelParams;
}

namespace Game::Scripts::Views::Elements {
class CustomizationBaseElement;
class CustomizationPackDisplayerElement;
class UpgradeToggleElement;
}  // namespace Game::Scripts::Views::Elements

namespace Game::Scripts::Views::Panels {

/// The customization screen (content type "CustomizationPanel"): one tab per kind with a list of item tiles, a
/// VIP tab with a list of pack cards, and the equipped pack's bonus. Opened with a CustomizationPanelParams; it
/// follows the tiles, the tab bar, the equipped pack and its list's scroll from Open to Close, and closing it
/// undoes every try-on.
class CustomizationPanel final : public Qelvane::Plugins::QelNavigation::Models::PanelView {
 public:
  /// Where the pack list's content rests while the list is hidden.
  static constexpr float kPackContentStartY = -322.6f;

  /// Raised each time the tab changes.
  static engine::EventView<> TabChanged() { return tabChanged_.View(); }

  /// The tab bar; each toggle carries an UpgradeToggleElement naming its kind (authored).
  engine::Ref<Qelvane::Utility::QelToggleGroup> ToggleGroup;
  /// The item list and the VIP pack list (authored).
  engine::Ref<engine::ui::ScrollRect> ScrollRect;
  engine::Ref<engine::ui::ScrollRect> PackScrollRect;
  /// Tile templates: the plain one, and the one that leads a player short of coins to the coin offer while the
  /// premium shop is up. Premium items get no tile; their template is kept for the scene's authors.
  const engine::Template* CustomizableItemPrefab = nullptr;
  const engine::Template* CustomizableItemPrefabRedirectToCashShop = nullptr;
  const engine::Template* PremiumCustomizationItemPrefab = nullptr;
  /// The pack card template.
  const engine::Template* PackDisplayerPrefab = nullptr;
  /// Shown on the environment tab.
  engine::Ref<engine::GameObject> ComingSoonGameObject;
  /// The environment tab and the VIP tab.
  engine::Ref<Elements::UpgradeToggleElement> EnviorementToggleElement;
  engine::Ref<Elements::UpgradeToggleElement> VipToggleElement;
  /// The equipped pack's bonus.
  engine::Ref<engine::ui::Text> BonusText;
  engine::Ref<engine::GameObject> BonusContainer;

  /// The item tiles in list order and the pack cards.
  std::vector<Elements::CustomizationBaseElement*> CustomizationElements;
  std::vector<Elements::CustomizationPackDisplayerElement*> PackDisplayerElements;

  /// The open tab's kind.
  Models::CustomizationTypes LastCustomizationTypes() const { return lastCustomizationTypes_; }

  using PanelView::Open;
  void Open(const std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::PanelParams>& params) override;
  void Close() override;

  /// The home button: back to the main menu.
  void OnHomeButtonClicked();
  /// The tab bar turned a toggle on.
  void OnChange(engine::ui::Toggle* toggle, int index);
  /// A tile was tapped: it becomes the selected one and offers its equip button when owned.
  void OnClicked(Elements::CustomizationBaseElement* tile);
  /// A tile was equipped or bought: it becomes the one marked.
  void OnEquipped(Elements::CustomizationBaseElement* tile);
  void OnBought(Elements::CustomizationBaseElement* tile);
  /// The equipped pack changed.
  void OnPackChanged();
  /// The item list scrolled: the request remembers where.
  void OnScroll(engine::ui::Vector2 position);
  /// The last popup closed: the banner stays hidden.
  void OnAllPopupsClosed();

 private:
  void RebuildTiles(Models::CustomizationTypes kind);
  void ClearTiles();
  void SetInitialState(Elements::CustomizationBaseElement& tile) const;
  /// The buy, lock and price views of the selected tile.
  void OnSelectedItem(Elements::CustomizationBaseElement& tile) const;
  void ShowCoinView(Elements::CustomizationBaseElement& tile) const;
  /// Marks the equipped tile of the kind as selected and equipped.
  void MarkEquipped(Models::CustomizationTypes kind);
  void MarkOnly(Elements::CustomizationBaseElement& tile);
  void SetBonusView();
  void ResetPackContent();

  static inline engine::Event<> tabChanged_;
  static const std::map<Models::CustomizationTypes, int>& ToggleTypeDictionary();

  Models::CustomizationTypes lastCustomizationTypes_ = Models::CustomizationTypes::Hat;
  // The kind the lists hold; none from the start of each opening, so an opening always builds them afresh.
  std::optional<Models::CustomizationTypes> builtKind_;
  std::shared_ptr<Models::CustomizationPanelParams> customizationPanelParams_;
  engine::Subscription allPopupsClosed_;
  engine::Subscription clicked_;
  engine::Subscription equipped_;
  engine::Subscription bought_;
  engine::Subscription packChanged_;
  engine::ui::ListenerId tabChangedListener_ = 0;
  engine::ui::ListenerId scrolledListener_ = 0;
};

}  // namespace Game::Scripts::Views::Panels
