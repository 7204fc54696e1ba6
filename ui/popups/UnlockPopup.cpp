/*
 * Shows one reward, an unlocked item or coins, and settles coins against the player's waiting coin
 * amount. OpenPopup runs Open, which takes the request, picks the reward kind, adds the coins to
 * the waiting amount, fills the view and claims a coin reward; the opening animation follows, and
 * its end brings back the close button. The button handlers close the popup through CloseSelf, and
 * two events shared by all instances report use and shop presses. The order inside Open matters,
 * because ClaimReward takes off again what was added before it.
 */
#include "ui/popups/UnlockPopup.h"

#include <algorithm>
#include <string>

#include "core/config/GameConfig.h"
#include "core/models/PlayerData.h"
#include "economy/CustomizationItemData.h"
#include "economy/UnlockPopupParams.h"
#include "engine/base/Culture.h"
#include "engine/base/Log.h"
#include "engine/base/NumberFormat.h"
#include "engine/base/TextCase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/localization/GlobalTextParameters.h"
#include "engine/localization/Localization.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PopupManager.h"
#include "ui/ViewRefs.h"
#include "ui/buttons/ButtonElement.h"

namespace Game::Scripts::Views {
namespace {

using Models::CustomizationItemData;
using Models::CustomizationTypeName;
using Models::CustomizationTypes;
using Models::GameConfig;
using Models::PlayerData;
using Models::RewardType;
using Qelvane::Plugins::QelNavigation::Nav;
using Qelvane::Plugins::QelNavigation::Models::PopupParams;

// The event lives in a function static, so it exists from the first call on, whether a subscriber
// or a popup comes first. Only code in this file can raise it; UseClicked hands out just the view.
engine::Event<const CustomizationItemData*>& UseClickedEvent() {
  static engine::Event<const CustomizationItemData*> event;
  return event;
}

engine::Event<CustomizationTypes>& ShopClickedEvent() {
  static engine::Event<CustomizationTypes> event;
  return event;
}

/// Sets a parameter on the hub's global set, where the texts of other screens read it too.
void SetGlobalParameter(const std::string& name, const std::string& value) {
  auto* hub = Controllers::GameController::Instance();
  if (hub != nullptr && hub->GlobalTextParameters() != nullptr)
    hub->GlobalTextParameters()->SetParameterValue(name, value);
}

}  // namespace

engine::EventView<const CustomizationItemData*> UnlockPopup::UseClicked() { return UseClickedEvent().View(); }
engine::EventView<CustomizationTypes> UnlockPopup::ShopClicked() { return ShopClickedEvent().View(); }

bool UnlockPopup::OpenPopup(const std::shared_ptr<PopupParams>& params) {
  Open(params);
  SetCloseButtonVisibility(false);
  // A custom animation may finish after the popup is gone; the completion then does nothing.
  auto opened = [self = engine::Ref<UnlockPopup>(this)] {
    if (UnlockPopup* popup = self.Get()) {
      popup->OnOpened();
      popup->SetCloseButtonVisibility(true);
    }
  };
  // The custom animation replaces the scaling below, start scale included. It has to call opened
  // when it ends, since nothing else here calls OnOpened or shows the close button again.
  if (params != nullptr && params->CustomOpeningAnimation) {
    params->CustomOpeningAnimation(GetGameObject(), opened);
    return true;
  }
  GetTransform().SetLocalScale(engine::Vector3(kOpenStartScale));
  engine::tween::ScaleUniform(GetTransform(), kOpenScale, kOpenSeconds)
      .SetEase(engine::tween::Ease::OutBack)
      .SetTarget(*this)
      .OnComplete(opened);
  return true;
}

void UnlockPopup::Open(const std::shared_ptr<PopupParams>& params) {
  PopupView::Open(params);
  // The cast gives null both for a null request and for one of another type. The rest of Open then
  // works with level 0 and 0 coins, and ClaimReward pays nothing.
  unlockPopupParams_ = std::dynamic_pointer_cast<Models::UnlockPopupParams>(params);
  if (unlockPopupParams_ == nullptr)
    engine::Log::Error("The unlock popup was opened without an unlock request; it shows no reward.");
  unlockItemData_ = unlockPopupParams_ != nullptr ? unlockPopupParams_->CustomizationItemData : nullptr;
  rewardType_ = unlockItemData_ != nullptr ? RewardType::CustomizationItem : RewardType::Coin;
  // With 50 coins waiting and a reward of 30, the amount rises to 80 here, then ClaimReward lowers
  // it to 50 and adds the 30 through the hub. For an item ClaimReward is not called, so the 30
  // keep waiting.
  const float coins = unlockPopupParams_ != nullptr ? unlockPopupParams_->CoinReward : 0.0f;
  // Added to what may already wait, so that coins parked by someone else are never overwritten.
  if (coins > 0.0f) PlayerData::SetCoinReward(PlayerData::CoinReward() + coins);
  FillView();
  // Cleared before the claim below, because ClaimReward returns at once while the flag from an
  // earlier opening is still set.
  rewardClaimed_ = false;
  if (Elements::ButtonElement* shop = ShopButton.Get()) shop->SetInteractable(true);
  IsSuccess = false;
  if (rewardType_ == RewardType::Coin) ClaimReward();
  const bool shopEnabled = GameConfig::Instance().UnlockPopupShopEnabled.Get();
  SetShown(ShopButtonGameObject, shopEnabled);
  SetShown(BgObject, shopEnabled);
  SetShown(ShortBgObject, !shopEnabled);
}

void UnlockPopup::FillView() {
  engine::Localization& localization = engine::Localization::Current();
  const int level = unlockPopupParams_ != nullptr ? unlockPopupParams_->CompletedLevel : 0;
  const float coins = unlockPopupParams_ != nullptr ? unlockPopupParams_->CoinReward : 0.0f;
  const std::string levelText = std::to_string(level);
  const std::string rewardText = engine::NumberFormat::FormatN(coins, 0, engine::Culture::Device());
  SetGlobalParameter("Level", levelText);
  // Given with the calls too, so that the texts read right also where no hub holds the global parameters.
  const engine::TextParameters parameters{{"Level", levelText}, {"REWARD", rewardText}};
  SetText(TitleText, engine::TextCase::ToUpper(localization.TranslateOrName(kTitleTerm, parameters)));
  SetText(UseButtonText, localization.TranslateOrName(kUseTerm, parameters));
  SetText(ClaimButtonText, localization.TranslateOrName(kClaimTerm, parameters));
  // True only when Open found an item, so unlockItemData_ can be dereferenced below without a
  // check.
  const bool item = rewardType_ == RewardType::CustomizationItem;
  if (item) {
    if (engine::ui::Image* image = RewardImage.Get()) image->SetSprite(unlockItemData_->Icon);
    // The term follows the item's type: a type name of Hat gives
    // InGameTextsFetch/NewHatRewardText, so a new type needs a term of that form.
    const std::string term =
        std::string("InGameTextsFetch/New") + CustomizationTypeName(unlockItemData_->ItemType) + "RewardText";
    SetText(RewardInfoText, localization.TranslateOrName(term, parameters));
  } else {
    if (engine::ui::Image* image = RewardImage.Get()) image->SetSprite(CoinSprite);
    SetGlobalParameter("REWARD", rewardText);
    SetText(RewardInfoText, engine::TextCase::ToUpper(localization.TranslateOrName(kCoinsRewardTerm, parameters)));
  }
  SetShown(UseButtonGameObject, item);
  SetShown(ClaimButtonGameObject, !item);
}

void UnlockPopup::ClaimReward() {
  if (rewardClaimed_ || unlockPopupParams_ == nullptr) return;
  rewardClaimed_ = true;
  const float coins = unlockPopupParams_->CoinReward;
  auto* hub = Controllers::GameController::Instance();
  // Without a hub the coins stay in the waiting amount, since this return comes before it is
  // lowered. The flag is already set, so this opening does not try again.
  if (hub == nullptr) return;
  // Lowered before the coins are added, so the save AddCoin makes holds both.
  PlayerData::SetCoinReward(std::max(0.0f, PlayerData::CoinReward() - coins));
  hub->AddCoin(coins);
}

void UnlockPopup::CloseSelf() {
  if (auto* popups = Nav::Popup()) {
    popups->Close(ContentType);
  } else {
    ClosePopup();
  }
}

void UnlockPopup::OnUseClicked() {
  // A press that arrives while the popup is closing is dropped, so it raises no second event.
  if (IsClosing()) return;
  UseClickedEvent().Raise(unlockItemData_.get());
  CloseSelf();
}

void UnlockPopup::OnClaimClicked() {
  if (IsClosing()) return;
  CloseSelf();
}

void UnlockPopup::OnShopClicked() {
  if (IsClosing()) return;
  CloseSelf();
  ShopClickedEvent().Raise(unlockItemData_ != nullptr ? unlockItemData_->ItemType : CustomizationTypes::Hat);
  if (Elements::ButtonElement* shop = ShopButton.Get()) shop->SetInteractable(false);
}

}  // namespace Game::Scripts::Views
