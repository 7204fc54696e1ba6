/*
 * Drives a promotion from ready data to a playing video on screen. The path runs from the ready
 * event through PreparePromo and OnVideoPrepared to DisplayPromo, with waits for the panel to be
 * hidden before preparing and for the element to be active before showing. ContainerState switches
 * the visible parts and reports visibility to the service. Since waits can outlast the element or
 * the player's ads, later steps check the element reference, disabled_ or the ads state again.
 */
#include "services/crosspromotion/CrossPromotionElement.h"

#include "core/models/PlayerData.h"
#include "core/models/QelPlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "framework/coroutine/CoroutineController.h"
#include "framework/stats/BaseStat.h"
#include "framework/stats/StatMap.h"
#include "services/QelGmCrossPromotion.h"
#include "services/crosspromotion/CrossPromotionVideoElement.h"

namespace Qelvane::Plugins::QelGameMaster {
namespace {

using Models::QelPlayerData;
using QelCoroutine::CoroutineController;

}  // namespace

void CrossPromotionElement::OnCreate() {
  ContainerState(false);
  const engine::Handle owner = GetHandle();
  engine::Ref<CrossPromotionElement> self(this);
  // The callback may run after the element is gone or after ads were turned off, hence the weak
  // reference and the disabled_ check.
  QelGmCrossPromotion::DoAfterInitialized([self, owner] {
    CrossPromotionElement* element = self.Get();
    if (element == nullptr || element->disabled_) return;
    // A promotion that became ready before this point is picked up here, as the subscription below
    // covers later ones.
    if (QelGmCrossPromotion::CrossPromotionInfoReady()) element->PreparePromo(QelGmCrossPromotion::CrossPromotionData());
    element->readySubscription_ = QelGmCrossPromotion::CrossPromotionIsReady().Subscribe(
        owner, [element](const CrossPromotionData& data) { element->OnCrossPromotionInfoReady(data); });
    element->redirectSubscription_ = QelGmCrossPromotion::AppRedirectEvent().Subscribe(
        owner, [element](bool finished) { element->OnAppRedirected(finished); });
  });
  using QelStats::FindStat;
  auto& stats = Game::Scripts::Models::PlayerData::Stats();
  // Subscribed outside the callback above, so a purchase made before the service is initialized
  // still disables the element.
  vipSubscription_ = FindStat(&stats, "IsVip").Changed().Subscribe(owner, [this] { OnAdsStateChanged(); });
  adsSubscription_ = FindStat(&stats, "Ads").Changed().Subscribe(owner, [this] { OnAdsStateChanged(); });
}

// The promotion counts as visible only while its screen shows it: a hidden screen must not keep the banner away.
void CrossPromotionElement::OnEnable() {
  // Asks for the container's own flag, which tells whether a promotion was switched on here,
  // whatever the state of the objects above it.
  if (Container.Get() != nullptr && Container->ActiveSelf() && !disabled_)
    QelGmCrossPromotion::SetCrossPromotionVisible(true);
}

void CrossPromotionElement::OnDisable() {
  if (Container.Get() != nullptr && Container->ActiveSelf()) QelGmCrossPromotion::SetCrossPromotionVisible(false);
}

void CrossPromotionElement::OnDestroy() {
  // The handlers hold plain pointers to this element, so none may stay subscribed past its end.
  readySubscription_.Reset();
  redirectSubscription_.Reset();
  vipSubscription_.Reset();
  adsSubscription_.Reset();
  preparedSubscription_.Reset();
}

bool CrossPromotionElement::PanelActive() const {
  return Container.Get() != nullptr && Container->ActiveInHierarchy();
}

void CrossPromotionElement::ContainerState(bool active) {
  // Without active ads every request to show turns into a request to hide, whichever caller made
  // it.
  if (!QelPlayerData::IsAdsActive()) active = false;
  log_.Info(std::string("Change container state to active: ") + (active ? "True" : "False"));
  if (MaskImage.Get() != nullptr) MaskImage->SetEnabled(active);
  if (MaskButton.Get() != nullptr) MaskButton->SetInteractable(active);
  if (PanelBackground.Get() != nullptr) PanelBackground->SetEnabled(active);
  if (Container.Get() != nullptr) Container->SetActive(active);
  // A container switched on inside a hidden screen is reported as not visible; OnEnable reports it
  // when the screen comes back.
  QelGmCrossPromotion::SetCrossPromotionVisible(active && GetGameObject().ActiveInHierarchy());
}

void CrossPromotionElement::PreparePromo(const CrossPromotionData& data) {
  if (!QelPlayerData::IsAdsActive()) return;
  // Hides the former promotion before its data is replaced, so the name and tap target of one
  // never show with the video of another.
  ContainerState(false);
  currentPromotion_ = data;
  if (GameNameText.Get() != nullptr) GameNameText->SetText(data.GameName);
  CrossPromotionVideoElement* videoElement = CrossPromotionVideo.Get();
  engine::VideoPlayer* video = videoElement != nullptr ? videoElement->Video() : nullptr;
  if (video == nullptr) {
    log_.Error("The cross promotion element has no video to prepare.");
    return;
  }
  // Subscribed before Prepare is called, so that a quick completion is not missed.
  preparedSubscription_ =
      video->PrepareCompleted().Subscribe(GetHandle(), [this](engine::VideoPlayer& player) { OnVideoPrepared(player); });
  video->SetUrl(data.CachedVideoLocalPath);
  video->SetLooping(true);
  videoElement->Prepare();
  log_.Info("Started preparing promotion video: " + data.CachedVideoLocalPath);
}

void CrossPromotionElement::OnVideoPrepared(engine::VideoPlayer&) {
  log_.Info("Video prepared, waiting for cross promotion element to be active in the scene...");
  // Each preparation leads to one display; a further completion would otherwise queue another
  // DisplayPromo and track another impression.
  preparedSubscription_.Reset();
  if (CrossPromotionVideoElement* videoElement = CrossPromotionVideo.Get()) videoElement->StopVideo();
  engine::Ref<CrossPromotionElement> self(this);
  // The video may be ready while the screen is hidden, so showing waits for the element to be
  // active in the scene. PlayVideo in DisplayPromo starts the playback.
  CoroutineController::DoAfterCondition(
      GetHandle(), [self] { return self.Get() != nullptr && self->GetGameObject().ActiveInHierarchy(); },
      [self] {
        if (CrossPromotionElement* element = self.Get()) element->DisplayPromo();
      });
}

void CrossPromotionElement::DisplayPromo() {
  // Ads may have been turned off during the wait, so both conditions are checked again.
  if (!QelPlayerData::IsAdsActive() || disabled_) return;
  log_.Info("Display cross promotion");
  ContainerState(true);
  if (CrossPromotionVideoElement* videoElement = CrossPromotionVideo.Get()) videoElement->PlayVideo();
  // Tracked here and not while preparing, so a promotion that was loaded but never displayed makes
  // no impression.
  QelGmCrossPromotion::TrackImpression(currentPromotion_);
  QelGmCrossPromotion::NotifyPromotionShown(currentPromotion_);
}

void CrossPromotionElement::OnCrossPromotionInfoReady(const CrossPromotionData& data) {
  engine::Ref<CrossPromotionElement> self(this);
  // Waits until the panel is no longer active, so a new promotion does not replace one the player
  // is looking at. The data is captured by copy because the reference may end before the wait
  // does.
  CoroutineController::DoAfterCondition(
      GetHandle(), [self] { return self.Get() != nullptr && !self->PanelActive(); },
      [self, data] {
        CrossPromotionElement* element = self.Get();
        if (element == nullptr || element->disabled_ || element->CrossPromotionVideo.Get() == nullptr) return;
        element->log_.Info("Cross Promotion data is ready, begin prepare");
        element->PreparePromo(data);
      });
}

void CrossPromotionElement::OnAppRedirected(bool finished) {
  // The event carries false when a redirect starts and true when it ends: false sets redirecting_
  // and locks the buttons, true undoes both.
  redirecting_ = !finished;
  for (const engine::Ref<engine::ui::Button>& button : PlayButtons) {
    if (button.Get() == nullptr) continue;
    button->SetInteractable(finished);
    button->SetEnabled(finished);
  }
}

void CrossPromotionElement::RedirectToAppStorePage() {
  // Covers tap targets that are not in PlayButtons and so stay enabled during a redirect.
  if (redirecting_) return;
  QelGmCrossPromotion::RedirectToAppPage(currentPromotion_);
}

void CrossPromotionElement::OnAdsStateChanged() {
  // Acts on the loss of ads only; ads becoming active again does not bring the element back.
  if (!QelPlayerData::IsAdsActive()) DisableCrossPromotion();
}

void CrossPromotionElement::DisableCrossPromotion() {
  // Nothing in this class clears the flag. It also stops waits already queued, which resetting the
  // subscriptions does not cancel: they still run, but find it set and return.
  disabled_ = true;
  readySubscription_.Reset();
  redirectSubscription_.Reset();
  preparedSubscription_.Reset();
  ContainerState(false);
  if (CrossPromotionVideoElement* videoElement = CrossPromotionVideo.Get()) videoElement->StopVideo();
}

}  // namespace Qelvane::Plugins::QelGameMaster
