/*
 * Opens one lootbox, directly or after a rewarded video, and shows what it gave. PopupModeSwitch
 * draws either the waiting box or the earned loot. OpenLootbox grants the loot first and then
 * plays the box animation, whose end leads through OnBoxOpened to the second state. Two fields
 * guard this path: openedParameters_ remembers the request opened last, so that it is not granted
 * twice in a row, and openSerial_ numbers the openings, so that a late animation callback is
 * ignored.
 */
#include "ui/popups/LootboxPopup.h"

#include <string>
#include <utility>

#include "core/models/PlayerData.h"
#include "economy/CustomizationItemData.h"
#include "economy/LootboxController.h"
#include "economy/LootboxPopupParams.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/localization/Localization.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PanelManager.h"
#include "framework/navigation/PopupManager.h"
#include "framework/navigation/models/PanelView.h"
#include "framework/stats/SaveBatch.h"
#include "services/ads/RewardedVideoButtonBehaviour.h"
#include "ui/DynamicCurrencyBehaviour.h"
#include "ui/IHasCurrencyElement.h"
#include "ui/ViewRefs.h"
#include "ui/animations/GiftboxAnimationBehaviour.h"
#include "ui/buttons/ButtonElement.h"

namespace Game::Scripts::Views {
namespace {

using Controllers::LootboxController;
using Models::CustomizationItemData;
using Models::CustomizationTypeName;
using Models::Lootable;
using Models::LootableCoin;
using Models::PlayerData;
using Qelvane::Models::RewardedVideoResult;
using Qelvane::Plugins::QelNavigation::Nav;
using Qelvane::Plugins::QelNavigation::Models::PopupParams;

// The event is built on first use, so a subscriber that runs during static initialisation still
// finds it ready. All popups of this class share it.
engine::Event<const CustomizationItemData*>& UseClickedEvent() {
  static engine::Event<const CustomizationItemData*> event;
  return event;
}

std::string Translate(const std::string& term) { return engine::Localization::Current().TranslateOrName(term); }

}  // namespace

engine::EventView<const CustomizationItemData*> LootboxPopup::UseClicked() { return UseClickedEvent().View(); }

bool LootboxPopup::OpenPopup(const std::shared_ptr<PopupParams>& params) {
  parameters_ = std::dynamic_pointer_cast<Models::LootboxPopupParams>(params);
  if (!parameters_)
    engine::Log::Error("The lootbox popup was opened without a lootbox; there is nothing to open in it.");
  // A request shown again after its box was opened shows what it granted, and is never opened twice.
  const bool alreadyOpened = parameters_ != nullptr && parameters_ == openedParameters_;
  // Requests are compared by pointer, so a new parameter object counts as a new box. For a
  // repeated one the loot is kept, because the claim state is drawn from it.
  if (!alreadyOpened) grantedLootable_ = nullptr;
  // Makes callbacks of earlier openings stale; OnBoxOpened compares the number it was given with
  // this one.
  ++openSerial_;
  const engine::Handle owner = GetHandle();
  if (auto* rewarded = RewardedVideoButton.Get()) {
    videoFinished_ =
        rewarded->VideoFinished().Subscribe(owner, [this](RewardedVideoResult result) { RewardedVideoFinished(result); });
  }
  // Also clears both pulse flags, without which OnLootboxClick would ignore the first click of
  // this opening.
  StopPulses();
  if (auto* rewarded = RewardedVideoButton.Get()) {
    stateChanged_ =
        rewarded->StateChanged().Subscribe(owner, [this](bool enabled) { OnRewardedVideoButtonStateChanged(enabled); });
  }
  PopupModeSwitch(alreadyOpened ? LootViewMode::ClaimLoot : LootViewMode::OpenLoot);
  return PopupView::OpenPopup(params);
}

void LootboxPopup::ClosePopup() {
  PopupView::ClosePopup();
  Dispose();
}

void LootboxPopup::ClosePopupNow() {
  PopupView::ClosePopupNow();
  Dispose();
}

// Leaves openedParameters_ and grantedLootable_ alone, so that the same request, shown again, can
// still present its loot.
void LootboxPopup::Dispose() {
  videoFinished_.Reset();
  if (auto* box = GiftboxAnimation.Get()) box->Hide();
  StopPulses();
  stateChanged_.Reset();
}

void LootboxPopup::PopupModeSwitch(LootViewMode mode) {
  mode_ = mode;
  const bool open = mode == LootViewMode::OpenLoot;
  // A missing request counts as needing no video; OpenLootbox then returns without granting
  // anything.
  const bool enforceAd = parameters_ != nullptr && parameters_->EnforceAd();
  if (open) {
    if (auto* title = TitleText.Get()) title->SetText(Translate(kTitleTerm));
    if (auto* box = GiftboxAnimation.Get()) box->Show();
    SetShown(Confetti, false);
  } else if (grantedLootable_ != nullptr) {
    if (auto* image = EarnedContentImage.Get()) {
      image->SetSprite(grantedLootable_->LootSprite());
      engine::Transform& transform = image->GetTransform();
      // Set on every switch to the claim state, so the picture grows in again when the same loot
      // is shown a second time.
      transform.SetLocalScale(engine::Vector3(kEarnedStartScale));
      engine::tween::ScaleUniform(transform, 1.0f, kEarnedSeconds)
          .SetEase(engine::tween::Ease::OutBack)
          .SetTarget(transform);
    }
    const bool coins = dynamic_cast<const LootableCoin*>(grantedLootable_.get()) != nullptr;
    const auto& item = grantedLootable_->CustomizationItem();
    // Stays empty, and so blanks the title, for loot that is neither coins nor a customization
    // item.
    std::string title;
    if (coins) {
      title = grantedLootable_->LootMessage() + " " + Translate(kCoinEarnedTerm);
    } else if (item != nullptr) {
      // The term is put together from the type's name: a name "Hat" would give
      // "InGameTextsFetch/NewHatRewardText". A new item type therefore needs a matching term.
      title = Translate(std::string("InGameTextsFetch/New") + CustomizationTypeName(item->ItemType) + "RewardText");
    }
    if (auto* text = TitleText.Get()) text->SetText(title);
    if (auto* caption = ClaimButtonText.Get()) caption->SetText(Translate(coins ? kOkayTerm : kUseTerm));
  }
  if (auto* image = EarnedContentImage.Get()) image->GetGameObject().SetActive(!open);
  if (auto* claim = ClaimRewardButton.Get()) claim->SetActive(!open, std::nullopt, false);
  SetShown(LootboxImage, open);
  SetShown(ClickSurface, open);
  // At most one of the two containers shows: both need the open state, and enforceAd chooses
  // between them.
  SetShown(OpenWithoutAdContainer, open && !enforceAd);
  SetShown(RewardedVideoContainer, open && enforceAd);
  if (auto* rewarded = RewardedVideoButton.Get()) rewarded->GetGameObject().SetActive(open && enforceAd);
}

void LootboxPopup::AnimateButton(const engine::Ref<engine::GameObject>& root, bool animate) {
  engine::GameObject* object = root.Get();
  if (object == nullptr) return;
  engine::Transform& transform = object->GetTransform();
  // A pulse is stopped at its rest scale whatever point it had reached.
  engine::tween::KillTweensOf(transform, !animate);
  // This is also the starting point of a new pulse, so a restart does not begin from a half-grown
  // button.
  transform.SetLocalScale(engine::Vector3(1.0f));
  if (!animate) return;
  // Only x and y grow. The loop count of -1 repeats until the tween is killed, and Yoyo runs each
  // second pass backwards, so the button returns to 1 without a jump.
  engine::tween::Scale(transform, {kPulseScale, kPulseScale, 1.0f}, kPulseSeconds)
      .SetEase(engine::tween::Ease::InOutQuad)
      .SetLoops(-1, engine::tween::LoopType::Yoyo)
      .SetTarget(transform);
}

void LootboxPopup::StopPulses() {
  AnimateButton(RewardedVideoButtonRoot, false);
  AnimateButton(OpenLootButtonRoot, false);
  rewardedVideoButtonRootAnimating_ = false;
  openLootButtonRootAnimating_ = false;
}

// A click on the box opens nothing itself; it starts a pulse on the button that does.
void LootboxPopup::OnLootboxClick() {
  // While one pulse runs, further clicks change nothing, so the tween is not restarted on each of
  // them.
  if (rewardedVideoButtonRootAnimating_ || openLootButtonRootAnimating_ || parameters_ == nullptr) return;
  if (!parameters_->EnforceAd()) {
    AnimateButton(OpenLootButtonRoot, true);
    openLootButtonRootAnimating_ = true;
    return;
  }
  auto* rewarded = RewardedVideoButton.Get();
  // A button that cannot be pressed is not pointed out; the flag stays unset, so a later click can
  // try again.
  if (rewarded == nullptr || !rewarded->IsClickable()) return;
  AnimateButton(RewardedVideoButtonRoot, true);
  rewardedVideoButtonRootAnimating_ = true;
}

void LootboxPopup::OnRewardedVideoButtonStateChanged(bool enabled) {
  // The flag stays set while the button is disabled, so the pulse resumes once the button is
  // enabled again.
  if (rewardedVideoButtonRootAnimating_) AnimateButton(RewardedVideoButtonRoot, enabled);
}

void LootboxPopup::RewardedVideoFinished(RewardedVideoResult result) {
  // Any other result leaves the box unopened and the popup in its waiting state.
  if (result == RewardedVideoResult::Watched) OpenLootbox();
}

// Needs parameters_ to be set, which OpenLootbox checks first. Loot that is no longer viable is
// replaced by a new pick from the viable loot of the same tier; the result is null when that pick
// finds nothing.
std::shared_ptr<const Lootable> LootboxPopup::ViableLoot() const {
  const std::shared_ptr<const Lootable>& drawn = parameters_->Lootable();
  if (drawn != nullptr && drawn->IsViable()) return drawn;
  std::shared_ptr<const Lootable> redrawn =
      LootboxController::Pick(LootboxController::GetViableLootableFromTier(parameters_->Tier()));
  // Built by appending: g++ 12 warns a false -Wrestrict on "a" + string + "b" at -O2.
  std::string message = "LootboxPopup: the box's loot \"";
  if (drawn != nullptr) message += drawn->LootMessage();
  message += "\" is no longer possible; ";
  if (redrawn != nullptr) {
    message += "\"";
    message += redrawn->LootMessage();
    message += "\" is given instead.";
  } else {
    message += "nothing is.";
  }
  engine::Log::Warning(message);
  return redrawn;
}

void LootboxPopup::OpenLootbox() {
  // The second test makes a repeated call for the same request return before anything is granted.
  if (parameters_ == nullptr || parameters_ == openedParameters_) return;
  std::shared_ptr<const Lootable> loot = ViableLoot();
  if (loot == nullptr) {
    // The request is not marked as opened on this path, since nothing was granted.
    if (auto* popups = Nav::Popup()) popups->Close(ContentType);
    return;
  }
  // Marked before the loot is granted, so that a call arriving during the grant is turned away
  // above.
  openedParameters_ = parameters_;
  grantedLootable_ = std::move(loot);
  engine::Log::Info("Opening the lootbox: " + grantedLootable_->LootMessage());
  {
    // The first-box mark and the loot land in one save.
    Qelvane::Plugins::QelStats::SaveBatch save;
    if (!PlayerData::OpenedFirstLootbox()) PlayerData::SetOpenedFirstLootbox(true);
    grantedLootable_->Loot();
  }
  // The loot is already granted here and the animation only presents it, so closing the popup
  // midway loses nothing. Both ways to open are hidden at once, without waiting for the animation.
  SetShown(RewardedVideoContainer, false);
  SetShown(OpenWithoutAdContainer, false);
  const int serial = openSerial_;
  if (auto* box = GiftboxAnimation.Get()) {
    box->StartAnimation([self = engine::Ref<LootboxPopup>(this), serial] {
      if (LootboxPopup* popup = self.Get()) popup->OnBoxOpened(serial);
    });
  } else {
    // Without a box to animate, the claim state follows at once.
    OnBoxOpened(serial);
  }
}

void LootboxPopup::OnBoxOpened(int openSerial) {
  // Drops a callback that comes too late. If the animation began in opening 4 and the popup has
  // since been opened a fifth time, 4 no longer matches 5 and the new box stays closed.
  if (openSerial != openSerial_ || IsClosing() || !GetGameObject().ActiveSelf()) return;
  PopupModeSwitch(LootViewMode::ClaimLoot);
  SetShown(Confetti, true);
  auto* panels = Nav::Panel();
  // The balance changed back in OpenLootbox; the panel's counter is brought up to date only now,
  // together with the reveal. A panel without a currency element is passed over.
  auto* withCoins = panels != nullptr ? dynamic_cast<UI::IHasCurrencyElement*>(panels->ActivePanelView()) : nullptr;
  if (withCoins != nullptr)
    if (auto* counter = withCoins->GetCurrencyElement()) counter->UpdateCurrency(PlayerData::CurrencyAmount());
}

void LootboxPopup::OnConfirmButtonClicked() {
  if (grantedLootable_ == nullptr || IsClosing()) return;
  // Raised before the close, while the loot is still on show. The pointer is null for loot that
  // carries no item, so listeners have to check it.
  UseClickedEvent().Raise(grantedLootable_->CustomizationItem().get());
  if (auto* popups = Nav::Popup()) {
    popups->Close(ContentType);
  } else {
    ClosePopup();
  }
}

}  // namespace Game::Scripts::Views
