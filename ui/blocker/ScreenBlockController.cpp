/*
 * Turns a blocking image on and lets the first of the awaited events turn it off. The events are
 * chosen by flags, which BlockScreen and RemoveScreenBlock both peel off from the highest down,
 * one subscribing and the other resetting the same subscriptions. The handlers of the awaited
 * events ignore their arguments and end the whole block. Button announcements are heard for the
 * component's lifetime, but their handler does nothing, so a block starts only by a direct call to
 * BlockScreen.
 */
#include "ui/blocker/ScreenBlockController.h"

#include "engine/ui/Image.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/OverlayManager.h"
#include "framework/navigation/PanelManager.h"
#include "framework/navigation/PopupManager.h"
#include "services/QelAd.h"
#include "ui/blocker/ScreenBlockerBehaviour.h"

namespace Game::Scripts::Views::Elements {
namespace {

namespace nav = Qelvane::Plugins::QelNavigation;
namespace ads = Qelvane::Plugins::QelAd;

// A scoped enum has no arithmetic, so the comparisons and subtractions below work on its int.
constexpr int Flag(ScreenBlockType type) { return static_cast<int>(type); }

}  // namespace

void ScreenBlockController::OnCreate() {
  blockAnnounced_ = ScreenBlockerBehaviour::BlockScreen().Subscribe(
      GetHandle(), [this](ScreenBlockType type) { OnScreenBlockNecessary(type); });
}

void ScreenBlockController::OnDestroy() {
  blockAnnounced_.Reset();
  // A block still in force ends with the component, so the image is not left enabled.
  RemoveScreenBlock();
}

void ScreenBlockController::OnScreenBlockNecessary(ScreenBlockType type) { (void)type; }

void ScreenBlockController::BlockScreen(ScreenBlockType type) {
  // The old block must end before the new flags are stored, since RemoveScreenBlock reads the
  // stored flags to know which subscriptions to drop.
  RemoveScreenBlock();
  currentBlockType_ = Flag(type);
  if (engine::ui::Image* blocker = ScreenBlocker.Get()) blocker->SetEnabled(true);
  const engine::Handle self = GetHandle();
  int remaining = currentBlockType_;
  // Peeling from the top works because each flag is larger than all lower ones together. For
  // UntilAdStart | UntilPopupOpen, which is 10, the overlay test fails, the ad test passes and
  // leaves 2, the panel test fails and the popup test passes.
  if (remaining >= Flag(ScreenBlockType::UntilOverlayOpen)) {
    remaining -= Flag(ScreenBlockType::UntilOverlayOpen);
    if (nav::OverlayManager* overlays = nav::Nav::Overlay())
      overlayOpened_ = overlays->Opened().Subscribe(self, [this](const std::string& type) { OnOverlayOpened(type); });
  }
  if (remaining >= Flag(ScreenBlockType::UntilAdStart)) {
    remaining -= Flag(ScreenBlockType::UntilAdStart);
    adStarted_ = ads::QelAd::AdStarted().Subscribe(
        self, [this](ads::AdFormat format, const std::string& key) { OnAdStarted(format, key); });
    // A request's result lifts the block as well, whatever it is, so the block does not depend on
    // an ad really starting.
    adRequestResult_ = ads::QelAd::AdRequestResult().Subscribe(
        self, [this](ads::AdFormat format, const std::string& key, ads::AdNetworkResult result) {
          OnAdRequestResult(format, key, result);
        });
  }
  if (remaining >= Flag(ScreenBlockType::UntilPanelOpen)) {
    remaining -= Flag(ScreenBlockType::UntilPanelOpen);
    if (nav::PanelManager* panels = nav::Nav::Panel())
      panelOpened_ = panels->Opened().Subscribe(self, [this](const std::string& type) { OnPanelOpened(type); });
  }
  // Nothing is tested after this flag, so it is not subtracted; a left-over 1 fails the test and
  // waits for nothing.
  if (remaining >= Flag(ScreenBlockType::UntilPopupOpen)) {
    if (nav::PopupManager* popups = nav::Nav::Popup())
      popupOpened_ = popups->Opened().Subscribe(self, [this](const std::string& type) { OnPopupOpened(type); });
  }
}

void ScreenBlockController::RemoveScreenBlock() {
  // Uses the same order as BlockScreen, on the stored value: 18 loses 16 with the overlay
  // subscription, then 2 with the popup one, and ends at 0. With no flags in force every test
  // fails and only the image is disabled, so a repeated call does no harm.
  if (currentBlockType_ >= Flag(ScreenBlockType::UntilOverlayOpen)) {
    currentBlockType_ -= Flag(ScreenBlockType::UntilOverlayOpen);
    overlayOpened_.Reset();
  }
  if (currentBlockType_ >= Flag(ScreenBlockType::UntilAdStart)) {
    currentBlockType_ -= Flag(ScreenBlockType::UntilAdStart);
    adStarted_.Reset();
    adRequestResult_.Reset();
  }
  if (currentBlockType_ >= Flag(ScreenBlockType::UntilPanelOpen)) {
    currentBlockType_ -= Flag(ScreenBlockType::UntilPanelOpen);
    panelOpened_.Reset();
  }
  if (currentBlockType_ >= Flag(ScreenBlockType::UntilPopupOpen)) {
    currentBlockType_ -= Flag(ScreenBlockType::UntilPopupOpen);
    popupOpened_.Reset();
  }
  if (engine::ui::Image* blocker = ScreenBlocker.Get()) blocker->SetEnabled(false);
}

void ScreenBlockController::OnPopupOpened(const std::string& contentType) {
  (void)contentType;
  RemoveScreenBlock();
}

void ScreenBlockController::OnPanelOpened(const std::string& contentType) {
  (void)contentType;
  RemoveScreenBlock();
}

void ScreenBlockController::OnOverlayOpened(const std::string& contentType) {
  (void)contentType;
  RemoveScreenBlock();
}

void ScreenBlockController::OnAdStarted(ads::AdFormat format, const std::string& adUnitKey) {
  (void)format;
  (void)adUnitKey;
  RemoveScreenBlock();
}

void ScreenBlockController::OnAdRequestResult(ads::AdFormat format, const std::string& adUnitKey,
                                              ads::AdNetworkResult result) {
  (void)format;
  (void)adUnitKey;
  (void)result;
  RemoveScreenBlock();
}

}  // namespace Game::Scripts::Views::Elements
