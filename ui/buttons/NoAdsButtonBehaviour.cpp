/*
 * Ties the button's visibility to the player's ad state and routes its tap. Creation subscribes to
 * two player stats, sets the first visibility and installs the default tap handler. A tap first
 * checks the connection and then runs the handler, which asks the premium shop for the ad-free
 * product.
 */
#include "ui/buttons/NoAdsButtonBehaviour.h"

#include "core/InternetConnectionController.h"
#include "core/config/GameConfig.h"
#include "core/models/PlayerData.h"
#include "economy/PremiumShopController.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/OverlayManager.h"
#include "framework/stats/BaseStat.h"
#include "framework/stats/StatMap.h"

namespace Qelvane::Views::Behaviours {
namespace {

using Game::Scripts::Controllers::PremiumShopController;
using Game::Scripts::Models::PlayerData;

}  // namespace

void NoAdsButtonBehaviour::OnCreate() {
  using Plugins::QelStats::FindStat;
  // Both subscriptions last from creation to destruction, not from enable to disable: the button
  // hides by deactivating its own object and must still hear the change that shows it again.
  adsChanged_ = FindStat(&PlayerData::Stats(), "Ads").Changed().Subscribe(GetHandle(), [this] { OnAdStateChanged(); });
  vipChanged_ =
      FindStat(&PlayerData::Stats(), "IsVip").Changed().Subscribe(GetHandle(), [this] { OnVipStateChanged(); });
  // The starter pack removes ads too, so while it is offered this button stays away.
  GetGameObject().SetActive(PlayerData::IsAdsActive() && !Game::Scripts::Models::GameConfig::Instance().SpEnabled.Get());
  // This overwrites a handler set earlier, so a subclass assigns its own after calling this
  // OnCreate.
  OnClickHandler = [this] { DefaultClickHandler(); };
}

void NoAdsButtonBehaviour::OnDestroy() {
  adsChanged_.Reset();
  vipChanged_.Reset();
}

void NoAdsButtonBehaviour::OnClick() {
  // The check comes before the handler, so a replacement handler is not run offline either.
  if (!Controllers::InternetConnectionController::HasConnection()) {
    if (auto* overlays = Plugins::QelNavigation::Nav::Overlay()) overlays->Open("NoInternetOverlay");
    return;
  }
  // Calling an empty std::function throws, hence the test.
  if (OnClickHandler) OnClickHandler();
}

void NoAdsButtonBehaviour::DefaultClickHandler() {
  PremiumShopController* shop = PremiumShopController::Instance();
  if (shop == nullptr) {
    engine::Log::Error("There is no premium shop to take the ad-free pack from; nothing is taken.");
    return;
  }
  shop->TakeProduct(PremiumShopController::kRemoveAdsId);
}

void NoAdsButtonBehaviour::OnAdStateChanged() { ShowWhileAdsAreActive(); }

void NoAdsButtonBehaviour::OnVipStateChanged() { ShowWhileAdsAreActive(); }

void NoAdsButtonBehaviour::ShowWhileAdsAreActive() { GetGameObject().SetActive(PlayerData::IsAdsActive()); }

}  // namespace Qelvane::Views::Behaviours
