#pragma once

#include <memory>
#include <optional>

#include "engine/base/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "framework/navigation/models/PopupView.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
namespace Game::Scripts::Models {
class CustomizationItemData;
class UnlockPopupParams;
enum class CustomizationTypes : int;
enum class RewardType : int;
}  // namespace Game::Scripts::Models
namespace Game::Scripts::Views::Elements {
class ButtonElement;
}

namespace Game::Scripts::Views {

/// The unlock popup, "UnlockPopup", shown on the result screen when the level bar fills while lootboxes are off:
/// either an item the new level unlocked, with a button that equips it, or coins for the completed level, paid as
/// the popup opens (once per opening) with a button that only closes it. While the remote switch allows it, a shop
/// button leads to the customization screen on the item's tab.
class UnlockPopup final : public Qelvane::Plugins::QelNavigation::Models::PopupView {
 public:
  /// Term keys of the texts.
  static constexpr const char* kTitleTerm = "InGameTextsFetch/NewLeagueCompletedText";
  static constexpr const char* kUseTerm = "InGameTextsFetch/UseRewardText";
  static constexpr const char* kClaimTerm = "InGameTextsFetch/ClaimRewardText";
  static constexpr const char* kCoinsRewardTerm = "InGameTextsFetch/CoinsRewardText";
  /// Scale the popup grows from and to, and the seconds it takes.
  static constexpr float kOpenStartScale = 0.3f;
  static constexpr float kOpenScale = 0.95f;
  static constexpr float kOpenSeconds = 0.3f;

  /// Raised with the shown item when the use button is pressed, before the popup closes.
  static engine::EventView<const Models::CustomizationItemData*> UseClicked();
  /// Raised with the item's kind (Hat for coins) when the shop button is pressed, after the popup began closing.
  static engine::EventView<Models::CustomizationTypes> ShopClicked();

  /// The item's icon, or the coin picture.
  engine::Ref<engine::ui::Image> RewardImage;
  /// The picture shown for coins.
  std::optional<engine::ui::Sprite> CoinSprite;
  engine::Ref<engine::ui::Text> TitleText;
  engine::Ref<engine::ui::Text> RewardInfoText;
  engine::Ref<engine::ui::Text> UseButtonText;
  engine::Ref<engine::ui::Text> ClaimButtonText;
  engine::Ref<engine::GameObject> UseButtonGameObject;
  engine::Ref<engine::GameObject> ClaimButtonGameObject;
  engine::Ref<engine::GameObject> ShopButtonGameObject;
  engine::Ref<Elements::ButtonElement> ShopButton;
  /// The tall background that leaves room for the shop button, and the short one without it.
  engine::Ref<engine::GameObject> BgObject;
  engine::Ref<engine::GameObject> ShortBgObject;

  /// Opens, then grows in to a little under full size; the close button shows once it has grown.
  bool OpenPopup(const std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::PopupParams>& params) override;
  /// Takes the request, fills the view and pays a coin reward at once.
  void Open(const std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::PopupParams>& params) override;

  /// Raises UseClicked with the item, then closes.
  void OnUseClicked();
  /// Closes; the coins were paid on opening.
  void OnClaimClicked();
  /// Closes, raises ShopClicked and makes the shop button not interactable.
  void OnShopClicked();

  /// The request on display; null before the first open or when opened without one.
  const std::shared_ptr<Models::UnlockPopupParams>& Parameters() const { return unlockPopupParams_; }
  /// What this opening gives.
  Models::RewardType GetRewardType() const { return rewardType_; }

 private:
  void FillView();
  /// Pays the request's coins once per opening.
  void ClaimReward();
  void CloseSelf();

  std::shared_ptr<Models::UnlockPopupParams> unlockPopupParams_;
  std::shared_ptr<const Models::CustomizationItemData> unlockItemData_;
  Models::RewardType rewardType_{};
  bool rewardClaimed_ = false;
};

}  // namespace Game::Scripts::Views
