#pragma once

namespace Qelvane::Plugins::QelNavigation {
class OverlayManager;
class PopupManager;
}  // namespace Qelvane::Plugins::QelNavigation

namespace Game::Zintar::Content {

/// Builds the screens every part of the game shares under the managers' objects, inactive, and registers each
/// in the default variation under its content type: the popups "GeneralInfoPopup", "LanguagePopup",
/// "UpdateRequiredPopup", the reward popup "QelRewardPopup", the lootbox popup "LootBoxPopup", the unlock popup
/// "UnlockPopup", the not-enough-coins popups "NotEnoughCoinsPopup" and "AlternativeNotEnoughCoinsPopup" and the
/// premium shop "PremiumShopPopup", the overlays "LoadingOverlay", "NoInternetOverlay" and "AdsNotReadyOverlay".
/// Called once per pair of managers, before they start.
void InstallSystemScreens(Qelvane::Plugins::QelNavigation::PopupManager& popups,
                          Qelvane::Plugins::QelNavigation::OverlayManager& overlays);

}  // namespace Game::Zintar::Content
