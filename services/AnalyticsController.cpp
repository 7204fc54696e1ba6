/*
 * Translates game events into named analytics reports. Initialize starts the base part and
 * subscribes the handlers; most of them gather their values into EventParameters and hand these to
 * Report, while clicks, ad starts and opened screens send a bare name. Subscriptions go through
 * Keep, and those that need the catalogue or the screen managers wait in FollowRootEvents until
 * the game controller runs it. Beyond the event's own data, handlers read the current PlayerData,
 * so a report shows the state at the moment the handler runs.
 */
#include "services/AnalyticsController.h"

#include <memory>
#include <utility>

#include "core/models/PlayerData.h"
#include "economy/CustomizationController.h"
#include "economy/CustomizationItemData.h"
#include "economy/QuestController.h"
#include "economy/QuestProgress.h"
#include "economy/StarterPackButtonElement.h"
#include "economy/UpgradeController.h"
#include "economy/UpgradeData.h"
#include "engine/base/Log.h"
#include "flow/GameController.h"
#include "flow/MatchResultType.h"
#include "flow/MatchStatistics.h"
#include "flow/TutorialController.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/OverlayManager.h"
#include "framework/navigation/PanelManager.h"
#include "framework/navigation/PopupManager.h"
#include "framework/stats/BaseStat.h"
#include "framework/stats/StatMap.h"
#include "services/QelAd.h"
#include "ui/tutorial/TutorialElement.h"

namespace Game::Scripts::Controllers {
namespace {

using Models::PlayerData;
using Qelvane::Plugins::QelAd::AdFormat;
using Qelvane::Plugins::QelAd::QelAd;
using Qelvane::Plugins::QelAnalytics::EventParameters;
using Qelvane::Plugins::QelNavigation::Nav;

// The switch has no default, so a compiler can warn when an enumerator is added without a name
// here.
const char* MatchResultName(Models::MatchResultType result) {
  switch (result) {
    case Models::MatchResultType::Lose: return "Lose";
    case Models::MatchResultType::Win: return "Win";
    case Models::MatchResultType::Skip: return "Skip";
  }
  return "Unknown";
}

// The catalogue stands in its first item for an unknown id; only a run without catalogues has nothing to name.
template <class T>
std::string EquippedDescription(int id) {
  // A missing controller and a missing item both end as null, so one check below covers them; the
  // report then carries an empty string instead of being dropped.
  const CustomizationController* items = CustomizationController::Instance();
  std::shared_ptr<const T> item = items != nullptr ? items->GetCustomizationItem<T>(id) : nullptr;
  if (item == nullptr) {
    engine::Log::Warning("Analytics: no catalogue names the equipped item " + std::to_string(id) +
                         "; the match end reports it empty.");
    return {};
  }
  return item->Description;
}

}  // namespace

AnalyticsController& AnalyticsController::Instance() {
  // Built by the first call and kept until the program exits, which is why the subscribed handlers
  // can hold a bare pointer to it.
  static AnalyticsController instance;
  return instance;
}

void AnalyticsController::Initialize() {
  QelAnalyticsController::Initialize();
  Keep(Qelvane::Plugins::QelStats::FindStat(&PlayerData::Stats(), "Level").Changed().Subscribe([this] {
    OnLevelChanged();
  }));
  // Without a game controller, match ends are not followed and FollowRootEvents is not scheduled;
  // the other subscriptions are still made.
  if (GameController* hub = GameController::Instance()) {
    Keep(hub->MatchFinished().Subscribe(
        hub->GetHandle(), [this](const Models::MatchStatistics& statistics) { OnMatchFinished(statistics); }));
  }
  Keep(QuestController::QuestCompleted().Subscribe([this](const Models::QuestProgress& quest) {
    OnQuestCompleted(quest);
  }));
  Keep(Views::Elements::StarterPackButtonElement::Clicked().Subscribe([this] { Report("SpecialOffer"); }));
  // Only the event's second value is used, so the reported price and level both come from that
  // one.
  Keep(UpgradeController::OnUpgraded().Subscribe(
      [this](const Models::UpgradeData&, const Models::UpgradeData& upgraded) { OnStatUpgrade(upgraded); }));
  Keep(TutorialController::AddTutorialCompletedHandler(
      [this](Views::Elements::TutorialElement& step) { OnTutorialCompleted(step); }));
  if (GameController* hub = GameController::Instance()) hub->DoAfterInitialized([this] { FollowRootEvents(); });
  Keep(QelAd::AdStarted().Subscribe([this](AdFormat format, const std::string&) {
    // Other ad formats, and the string sent with the event, leave no report.
    if (format == AdFormat::Interstitial) Report("Adsshow");
    if (format == AdFormat::RewardedVideo) Report("RewardedShow");
  }));
}

// The catalogue and the screen managers are there once the root is initialised; each subscription ends with them.
void AnalyticsController::FollowRootEvents() {
  // Each source is checked on its own, so a missing catalogue or manager costs only its own
  // reports.
  if (CustomizationController* items = CustomizationController::Instance()) {
    Keep(items->ItemUnlocked().Subscribe(
        items->GetHandle(), [this](const Models::CustomizationItemData& item) { OnItemUnlocked(item); }));
  }
  if (auto* panels = Nav::Panel())
    Keep(panels->Opened().Subscribe(panels->GetHandle(), [this](std::string type) { OnPanelOpened(type); }));
  if (auto* popups = Nav::Popup())
    Keep(popups->Opened().Subscribe(popups->GetHandle(), [this](std::string type) { OnPopupOpened(type); }));
  if (auto* overlays = Nav::Overlay())
    Keep(overlays->Opened().Subscribe(overlays->GetHandle(), [this](std::string type) { OnOverlayOpened(type); }));
}

void AnalyticsController::OnLevelChanged() {
  const int level = PlayerData::Level();
  // Sent in addition to LeagueComplete: a change to level 2 sends both, a change to level 3 sends
  // LeagueComplete alone with league 3.
  if (level == 2) Report("Level1_completed");
  EventParameters parameters;
  parameters.emplace("leagueCategory", Categorize(level, 50, 5));
  parameters.emplace("league", level);
  Report("LeagueComplete", std::move(parameters));
}

// The result and duration come from the match's statistics; the league, counts, outfit and coins
// come from PlayerData, so whatever was updated there before this handler runs is already in the
// report.
void AnalyticsController::OnMatchFinished(const Models::MatchStatistics& statistics) {
  const int level = PlayerData::Level();
  EventParameters parameters;
  parameters.emplace("league", level);
  parameters.emplace("leagueCategory", Categorize(level, 50, 5));
  parameters.emplace("matchResult", std::string(MatchResultName(statistics.MatchResult)));
  parameters.emplace("duration", statistics.PassedTime);
  parameters.emplace("durationCategory", Categorize(statistics.PassedTime, 90, 5));
  parameters.emplace("match", PlayerData::PlayedMatchCount());
  parameters.emplace("leagueMatch", PlayerData::CurrentLeagueMatchCount());
  parameters.emplace("leagueWinCount", PlayerData::WinCountAtCurrentWorld());
  parameters.emplace("jerseyID", EquippedDescription<Models::UniformItemData>(PlayerData::CurrentUniform()));
  parameters.emplace("hatID", EquippedDescription<Models::HatItemData>(PlayerData::CurrentHat()));
  parameters.emplace("ballID", EquippedDescription<Models::BallItemData>(PlayerData::CurrentBall()));
  parameters.emplace("coin", PlayerData::CurrencyAmount());
  Report("GameEnd", std::move(parameters));
}

void AnalyticsController::OnQuestCompleted(const Models::QuestProgress& quest) {
  EventParameters parameters;
  parameters.emplace("questID", quest.Id);
  Report("QuestComplete", std::move(parameters));
}

void AnalyticsController::OnStatUpgrade(const Models::UpgradeData& upgraded) {
  EventParameters parameters;
  parameters.emplace("price", upgraded.Price());
  parameters.emplace("level", upgraded.Level());
  // The event name is built from the id: an id of "Speed" would report "SpeedUpgrade".
  Report(upgraded.UpgradeId() + "Upgrade", std::move(parameters));
}

void AnalyticsController::OnTutorialCompleted(const Views::Elements::TutorialElement& step) {
  EventParameters parameters;
  parameters.emplace("Step", step.Info.Step);
  Report("TutorialFunnel", std::move(parameters));
}

void AnalyticsController::OnItemUnlocked(const Models::CustomizationItemData& item) {
  CustomizationController* items = CustomizationController::Instance();
  EventParameters parameters;
  // Type name and description are joined with a space, so a type named "Hat" with the description
  // "Crown" gives "Hat Crown".
  std::string skin = Models::CustomizationTypeName(item.ItemType);
  skin += ' ';
  skin += item.Description;
  parameters.emplace("skinID", std::move(skin));
  // The price is looked up by the item's tier; without a catalogue the cost is 0 and the unlock is
  // still reported.
  parameters.emplace("cost", items != nullptr ? items->GetItemTierPrice(item.Tier) : 0);
  // The enumerator's number is used as it is: value 2 gives "Tier 2".
  parameters.emplace("tier", "Tier " + std::to_string(static_cast<int>(item.Tier)));
  Report("SkinUnlock", std::move(parameters));
}

void AnalyticsController::OnPanelOpened(const std::string& contentType) {
  // The match is on the exact type text that the panel manager raises, so renaming a panel there
  // silently ends its report here.
  if (contentType == "CustomizationPanel") Report("ShopScreen");
  if (contentType == "UpgradePanel") Report("UpgradeScreen");
}

void AnalyticsController::OnPopupOpened(const std::string& contentType) {
  if (contentType == "LeaderboardPopup") Report("LeaderboardScreen");
}

// Both player card names lead to one ProfileScreen report, so the plain card and the one with
// upgrades are not told apart.
void AnalyticsController::OnOverlayOpened(const std::string& contentType) {
  if (contentType == "PlayerInfoOverlay" || contentType == "PlayerInfoUpgradesOverlay") Report("ProfileScreen");
}

}  // namespace Game::Scripts::Controllers
