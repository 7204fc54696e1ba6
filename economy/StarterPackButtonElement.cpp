/*
 * Visibility is worked out afresh by ShouldShow whenever the level, the unlocked packs or the
 * enabled state changes, and SetActivation applies it to the button object. While that object is
 * active, each update writes the countdown. A tap queues one of two packs, chosen by whether the
 * premium shop is initialized, and the request's close callback leads back to the main menu with
 * the coins to count up.
 */
#include "economy/StarterPackButtonElement.h"

#include <memory>
#include <string>

#include "core/config/GameConfig.h"
#include "core/models/PlayerData.h"
#include "core/models/QelPlayerData.h"
#include "economy/PSStarterPackPanel.h"
#include "economy/PremiumShopController.h"
#include "economy/StarterPackPanel.h"
#include "economy/VipItems.h"
#include "economy/VipPackData.h"
#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Text.h"
#include "flow/MainMenuPanelParams.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PanelManager.h"
#include "framework/navigation/models/NavigationType.h"
#include "framework/navigation/models/PanelParams.h"
#include "framework/navigation/models/PanelTransitionType.h"
#include "framework/stats/StatMap.h"
#include "framework/utility/ObservableList.h"
#include "framework/utility/TimeUtility.h"

namespace Game::Scripts::Views::Elements {
namespace {

using Controllers::PremiumShopController;
using Models::GameConfig;
using Models::PlayerData;
using Qelvane::Plugins::QelNavigation::Nav;
using Qelvane::Plugins::QelNavigation::Models::NavigationType;
using Qelvane::Plugins::QelNavigation::Models::PanelParams;
using Qelvane::Plugins::QelNavigation::Models::PanelTransitionType;

// The static local is built on first use, so subscribing works at any point of startup, and all
// instances of the button share the one event.
engine::Event<>& ClickedEvent() {
  static engine::Event<> event;
  return event;
}

// A case-sensitive part match, so a name such as "Chinese (Simplified)" is found by "Chinese".
bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The comparison is strict: with a display level of 3, worlds 1 and 2 are below it and world 3
// already shows the button.
bool BelowDisplayWorld() { return PlayerData::World() < GameConfig::Instance().StarterPackDisplayLevel.Get(); }

}  // namespace

engine::EventView<> StarterPackButtonElement::Clicked() { return ClickedEvent().View(); }

void StarterPackButtonElement::OnCreate() {
  // At or past the threshold the level no longer matters to the button, so nothing is subscribed.
  if (BelowDisplayWorld()) {
    levelChanged_ = Qelvane::Plugins::QelStats::FindStat(&PlayerData::Stats(), "Level")
                        .Changed()
                        .Subscribe(GetHandle(), [this] { OnLevelChanged(); });
  }
  SetActivation();
  packsChanged_ = PlayerData::UnlockedPacks().Changed().Subscribe(GetHandle(), [this] { SetActivation(); });
}

void StarterPackButtonElement::OnDestroy() {
  levelChanged_.Reset();
  packsChanged_.Reset();
}

void StarterPackButtonElement::OnLevelChanged() {
  SetActivation();
  // The subscription is given up only after the button was refreshed, and only once the threshold
  // is reached; until then each level change is checked again.
  if (!BelowDisplayWorld()) levelChanged_.Reset();
}

void StarterPackButtonElement::OnEnable() {
  SetActivation();
  languageChanged_ =
      engine::Localization::Current().LanguageChanged().Subscribe(GetHandle(), [this] { PickOfferText(); });
  PickOfferText();
}

void StarterPackButtonElement::OnDisable() { languageChanged_.Reset(); }

// Ownership is tested in one of two ways. With the shop initialized only the regional pack counts,
// and a missing group or regional item is taken as not owned; otherwise a player whose ads are
// already off owns the offer. The feature switch and the world threshold then apply to both.
bool StarterPackButtonElement::ShouldShow() {
  if (PremiumShopController::IsInitialized) {
    const auto group = PremiumShopController::VipItemGroup();
    const auto regional = group != nullptr ? group->GetRegionalItem(PlayerData::PlayerRegion()) : nullptr;
    if (regional != nullptr && PlayerData::UnlockedPacks().Contains(regional->PackId)) return false;
  } else if (!Qelvane::Models::QelPlayerData::IsAdsActive()) {
    return false;
  }
  if (!GameConfig::Instance().SpEnabled.Get()) return false;
  return !BelowDisplayWorld();
}

void StarterPackButtonElement::SetActivation() {
  if (engine::GameObject* button = ButtonObject.Get()) button->SetActive(ShouldShow());
}

void StarterPackButtonElement::PickOfferText() {
  const std::string& language = engine::Localization::Current().CurrentLanguage();
  // Some scripts need a heavier or a larger face to read at the same size.
  if (Contains(language, "Arabic")) {
    OfferText = BoldLargeText;
  } else if (Contains(language, "Korean") || Contains(language, "Hebrew") || Contains(language, "Chinese") ||
             Contains(language, "Japanese") || Contains(language, "Thai")) {
    OfferText = LargeText;
  } else {
    OfferText = NormalText;
  }
  // Exactly the text equal to the picked one is active, so a language change also hides the line
  // shown before; an unset reference is skipped.
  for (const auto& text : {BoldLargeText, LargeText, NormalText})
    if (engine::ui::Text* shown = text.Get()) shown->GetGameObject().SetActive(text == OfferText);
  if (engine::ui::Text* offer = OfferText.Get())
    offer->SetText(engine::Localization::Current().TranslateOrName("RemoveADS/Offer"));
}

void StarterPackButtonElement::OnUpdate() {
  const engine::GameObject* button = ButtonObject.Get();
  // Asking for the remaining time can renew a passed expiry in the player's data, so a hidden
  // button returns before doing so.
  if (button == nullptr || !button->ActiveSelf()) return;
  if (engine::ui::Text* time = OfferRemainingTimeText.Get())
    time->SetText(Helpers::TimeUtility::ToFormattedString(Panels::StarterPackPanel::RemainingOfferTime()));
}

void StarterPackButtonElement::OnClick() {
  // Raised before the panel manager is looked up, so listeners hear the tap even when no panel can
  // open.
  ClickedEvent().Raise();
  auto* panels = Nav::Panel();
  if (panels == nullptr) return;
  // Read once and captured by value, so the bonus below belongs to the pack that was opened even
  // if the shop's state changes while its panel is up.
  const bool premium = PremiumShopController::IsInitialized;
  auto request = std::make_shared<PanelParams>(
      premium ? Panels::PSStarterPackPanel::kContentType : Panels::StarterPackPanel::kContentType,
      NavigationType::Queue, PanelTransitionType::None);
  // The callback captures nothing of this button, which may be destroyed by the time the pack's
  // panel closes.
  request->CloseCallback = [premium](bool isSuccess) {
    const GameConfig& config = GameConfig::Instance();
    // This is the amount the menu counts up, not a payment: with 500 configured for the plain
    // pack, a taken pack passes 500 and a dismissed one 0.
    const int bonus = isSuccess ? (premium ? config.PSOfferCoin.Get() : config.StarterPackCoin.Get()) : 0;
    if (auto* menu = Nav::Panel())
      menu->ChangePanel(std::make_shared<Models::MainMenuPanelParams>(PlayerData::Level(), bonus));
  };
  panels->ChangePanel(request);
}

}  // namespace Game::Scripts::Views::Elements
