#pragma once

#include <memory>

#include "engine/base/Event.h"
#include "engine/core/Ref.h"
#include "framework/navigation/models/PopupView.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
namespace Qelvane::Models {
enum class RewardedVideoResult : int;
}
namespace Qelvane::Views::Behaviours {
class RewardedVideoButtonBehaviour;
}
namespace Game::Scripts::Behaviours {
class GiftboxAnimationBehaviour;
}
namespace Game::Scripts::Models {
class CustomizationItemData;
class Lootable;
class LootboxPopupParams;
}  // namespace Game::Scripts::Models
namespace Game::Scripts::Views::Elements {
class ButtonElement;
}

namespace Game::Scripts::Views {

/// The popup's two faces: the closed box to open, then what it held.
enum class LootViewMode : int { OpenLoot = 0, ClaimLoot = 1 };

/// The lootbox popup, shown under "LootBoxPopup" for a box the lootbox controller queued. The player opens the
/// box with the open button, or by watching a rewarded video when the box needs one; tapping the box makes that
/// button pulse. Opening grants the loot at once (saved with the first-box mark), then the gift box plays and the
/// popup shows what was won, with a button that uses a won item or just closes for coins. A box is opened once
/// per open of the popup; loot that stopped being possible since the box was given (the item became owned) is
/// drawn again from the box's tier, and the popup shows what was granted. Closing before the box opened grants
/// nothing.
class LootboxPopup final : public Qelvane::Plugins::QelNavigation::Models::PopupView {
 public:
  /// Term keys of the texts.
  static constexpr const char* kTitleTerm = "Popups/LootboxTitle";
  static constexpr const char* kUseTerm = "InGameTextsFetch/UseRewardText";
  static constexpr const char* kCoinEarnedTerm = "InGameTextsFetch/CoinEarnedText";
  static constexpr const char* kOkayTerm = "InGameTextsFetch/Okay";
  /// Scale a pulsing button grows to, and the seconds of each way.
  static constexpr float kPulseScale = 1.1f;
  static constexpr float kPulseSeconds = 0.5f;
  /// Scale the won picture grows from, and the seconds it takes.
  static constexpr float kEarnedStartScale = 0.1f;
  static constexpr float kEarnedSeconds = 0.45f;

  /// Raised when the claim button is pressed, with the won item; null for coins.
  static engine::EventView<const Models::CustomizationItemData*> UseClicked();

  /// The title.
  engine::Ref<engine::ui::Text> TitleText;
  /// The claim button's caption.
  engine::Ref<engine::ui::Text> ClaimButtonText;
  /// The rewarded button's object, which pulses.
  engine::Ref<engine::GameObject> RewardedVideoButtonRoot;
  /// The open button's object, which pulses.
  engine::Ref<engine::GameObject> OpenLootButtonRoot;
  /// The gift box.
  engine::Ref<Behaviours::GiftboxAnimationBehaviour> GiftboxAnimation;
  /// The rewarded-video button that opens a box needing a video.
  engine::Ref<Qelvane::Views::Behaviours::RewardedVideoButtonBehaviour> RewardedVideoButton;
  /// Holds the rewarded button.
  engine::Ref<engine::GameObject> RewardedVideoContainer;
  /// Holds the open button.
  engine::Ref<engine::GameObject> OpenWithoutAdContainer;
  /// The closed box's picture.
  engine::Ref<engine::GameObject> LootboxImage;
  /// The popup's confetti, shown once the box is open.
  engine::Ref<engine::GameObject> Confetti;
  /// The tappable box area.
  engine::Ref<engine::GameObject> ClickSurface;
  /// The claim button.
  engine::Ref<Elements::ButtonElement> ClaimRewardButton;
  /// The won loot's picture.
  engine::Ref<engine::ui::Image> EarnedContentImage;

  /// Takes the box's request, follows the rewarded button and shows the closed box.
  bool OpenPopup(const std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::PopupParams>& params) override;
  /// The animated close; then stops following the rewarded button, hides the box and stops the pulses.
  void ClosePopup() override;
  /// The close at once, with the same clean-up.
  void ClosePopupNow() override;

  /// The box was tapped: the button that opens it pulses (the rewarded one only while it can be pressed).
  void OnLootboxClick();
  /// Opens the box: grants the loot, hides the open buttons and plays the gift box. Nothing when this open of the
  /// popup already opened its box or when there is nothing left to give.
  void OpenLootbox();
  /// The claim button: raises UseClicked with the won item, then closes.
  void OnConfirmButtonClicked();
  /// A watched video opens the box; an aborted or failed one changes nothing.
  void RewardedVideoFinished(Qelvane::Models::RewardedVideoResult result);
  /// The rewarded button's pulse, once started, follows whether the button is enabled.
  void OnRewardedVideoButtonStateChanged(bool enabled);

  /// The request on display; null before the first open.
  const std::shared_ptr<Models::LootboxPopupParams>& Parameters() const { return parameters_; }
  /// What the box granted; null until it is opened.
  const std::shared_ptr<const Models::Lootable>& GrantedLootable() const { return grantedLootable_; }
  /// The face shown.
  LootViewMode Mode() const { return mode_; }
  /// Whether the open button's pulse and the rewarded button's pulse were started.
  bool OpenLootButtonRootAnimating() const { return openLootButtonRootAnimating_; }
  bool RewardedVideoButtonRootAnimating() const { return rewardedVideoButtonRootAnimating_; }

 private:
  void PopupModeSwitch(LootViewMode mode);
  void AnimateButton(const engine::Ref<engine::GameObject>& root, bool animate);
  void StopPulses();
  void Dispose();
  /// The request's loot when it can still be granted, else one drawn again from the box's tier; null for none.
  std::shared_ptr<const Models::Lootable> ViableLoot() const;
  void OnBoxOpened(int openSerial);

  std::shared_ptr<Models::LootboxPopupParams> parameters_;
  std::shared_ptr<const Models::Lootable> grantedLootable_;
  // The request whose box was opened last; its loot is granted once.
  std::shared_ptr<Models::LootboxPopupParams> openedParameters_;
  LootViewMode mode_ = LootViewMode::OpenLoot;
  bool rewardedVideoButtonRootAnimating_ = false;
  bool openLootButtonRootAnimating_ = false;
  // Counts the opens, so that a gift box finishing after its popup closed leaves the next open alone.
  int openSerial_ = 0;
  engine::Subscription videoFinished_;
  engine::Subscription stateChanged_;
};

}  // namespace Game::Scripts::Views
