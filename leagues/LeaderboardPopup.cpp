/*
 * Loads the boards, spreads them over tabs and closes itself when loading takes too long or a
 * board runs out. InitializeContent must finish first, as it fills leagueData_; Open then builds
 * or reuses the panels and fills them by index, so board, panel and tab at one index belong
 * together. OnOpened completes the ready tables, and Close saves the active tab for the next
 * opening.
 */
#include "leagues/LeaderboardPopup.h"

#include <algorithm>
#include <string>

#include "core/config/GameConfig.h"
#include "core/models/QelPlayerData.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/OverlayManager.h"
#include "framework/navigation/PopupManager.h"
#include "framework/widgets/TabControl.h"
#include "leagues/LeaderboardController.h"
#include "leagues/LeaderboardData.h"
#include "leagues/LeaderboardElement.h"
#include "leagues/LeaderboardScrollerElement.h"
#include "leagues/QelLeaderboardController.h"
#include "services/ads/AdController.h"

namespace Game::Scripts::Views {
namespace {

namespace nav = Qelvane::Plugins::QelNavigation;
using Controllers::LeaderboardController;
using Elements::LeaderboardElement;
using Qelvane::Controllers::AdController;
using Qelvane::Plugins::QelLeaderboard::LeaderboardModes;
using Qelvane::Plugins::QelLeaderboard::LeaderboardParams;
using Qelvane::Plugins::QelLeaderboard::QelLeaderboardController;

// Gives null for a mode outside the enum, which SetTableTexts reports while leaving the caption as
// it is.
const char* TabTerm(uint32_t mode) {
  switch (static_cast<LeaderboardModes>(mode)) {
    case LeaderboardModes::League:
      return "LeagueTexts/LeagueText";
    case LeaderboardModes::Regional:
      return "LeagueTexts/LocalLText";
    case LeaderboardModes::General:
      return "LeagueTexts/GlobalLText";
  }
  return nullptr;
}

void ToggleBanner(bool visible) {
  if (AdController* ads = AdController::Find()) ads->ToggleBannerVisibility(visible);
}

}  // namespace

bool LeaderboardPopup::CheckRequiredConditions(const std::shared_ptr<nav::Models::AsyncPopupParams>&) {
  return true;
}

engine::Routine LeaderboardPopup::InitializeContent() {
  // Each loading takes its own number, and the callback below carries it. If loading 1 times out
  // and the popup is reopened as loading 2, a late answer still holds 1 and is dropped.
  const int loading = ++loading_;
  // Cleared before the request, so an answer that arrives during the call itself is not wiped out
  // and the wait loop is skipped.
  dataReceived_ = false;
  // Without boards (or without ids) the client never answers, and the time-out below closes the popup.
  if (LeaderboardController* leagues = LeaderboardController::Instance()) {
    // The callback holds a Ref and not a bare pointer, because the answer may come after the popup
    // is gone.
    const engine::Ref<LeaderboardPopup> self(this);
    leagues->GetRankingLists(
        [self, loading](std::vector<LeaderboardParams> boards) {
          LeaderboardPopup* popup = self.Get();
          if (popup == nullptr || popup->loading_ != loading) return;
          // Descending mode gives the tab order: League (2), Regional (1), General (0). Boards of
          // the same mode keep the order they came in.
          std::stable_sort(boards.begin(), boards.end(),
                           [](const LeaderboardParams& a, const LeaderboardParams& b) { return a.Mode > b.Mode; });
          popup->leagueData_ = std::move(boards);
          popup->dataReceived_ = true;
        },
        0, Qelvane::Models::QelPlayerData::LeagueIds().Items());
  }
  float waited = 0.0f;
  while (!dataReceived_) {
    if (waited >= Models::GameConfig::Instance().LeaderboardDataReceiveTimeout) {
      // The closing callback captures nothing, since it runs when this popup may no longer exist.
      log_.Info("The boards did not come in time; the popup closes.");
      // Closing the popup stops this routine; the notice opens a physics step after the popup has gone.
      if (nav::PopupManager* popups = nav::Nav::Popup())
        popups->CloseAndDo([] {
          if (nav::OverlayManager* overlays = nav::Nav::Overlay()) overlays->Open("NoInternetOverlay");
        });
      co_return;
    }
    co_yield engine::NextFrame{};
    // Unscaled time keeps the time-out running even when the game's time scale is 0.
    waited += engine::Time::UnscaledDeltaTime();
  }
}

void LeaderboardPopup::Open(const std::shared_ptr<nav::Models::PopupParams>& params) {
  AsyncPopupView::Open(params);
  InitTabControl();
  initialized_ = true;
  bool anyReady = false;
  // Both sizes bound the loop, because panels_ can be shorter than the boards when InitTabControl
  // had no tab control or template to work with.
  for (size_t index = 0; index < leagueData_.size() && index < panels_.size(); ++index) {
    LeaderboardElement* panel = panels_[index].Get();
    if (panel == nullptr) continue;
    const LeaderboardParams& table = leagueData_[index];
    auto show = [](const auto& object, bool shown) {
      if (engine::GameObject* target = object) target->SetActive(shown);
    };
    Elements::LeaderboardScrollerElement* scroller = panel->Scroller.Get();
    engine::GameObject* list = scroller != nullptr ? &scroller->GetGameObject() : nullptr;
    // The panel is still initialized for a board that is not ready, so that IsReady() reports
    // false and OnOpened passes it over.
    if (!table.Ready) {
      show(list, false);
      show(panel->TopTextContainer.Get(), false);
      show(panel->TryAgainText.Get(), true);
      panel->Initialize(table);
      continue;
    }
    anyReady = true;
    // The list is switched on before Initialize fills it.
    show(list, true);
    show(panel->TryAgainText.Get(), false);
    panel->Initialize(table);
    show(panel->TopTextContainer.Get(), true);
  }
  GetGameObject().SetActive(true);
  // The focus request goes to the remembered tab only, and only when at least one board has a
  // table.
  if (anyReady && lastActiveTabIndex_ < static_cast<int>(panels_.size()))
    if (LeaderboardElement* active = panels_[static_cast<size_t>(lastActiveTabIndex_)].Get()) active->FocusPlayerCell();
  ToggleBanner(false);
  IsSuccess = false;
  // Following starts at the end of Open, so an expiry cannot close the popup while its panels are
  // being filled; Close ends it.
  leaderboardExpired_ = QelLeaderboardController::LeaderboardExpired().Subscribe(
      GetHandle(), [this](Qelvane::Plugins::QelLeaderboard::Leaderboard& board) { OnLeaderboardExpired(board); });
}

void LeaderboardPopup::InitTabControl() {
  Qelvane::QelTabControl::TabControl* tabs = TabControl.Get();
  if (tabs == nullptr || LeaderboardElementPrefab == nullptr) {
    engine::Log::Error("LeaderboardPopup: no tab control or panel template is authored; no tables are shown.");
    return;
  }
  const int count = static_cast<int>(leagueData_.size());
  // Panels are rebuilt only when the count differs: three boards after three keep their panels,
  // two after three clear the tabs and make new ones. The second test also catches a panel list
  // that does not match the boards.
  if (count != lastCount_ || static_cast<int>(panels_.size()) != count) {
    tabs->Clear();
    panels_ = tabs->Initialize<LeaderboardElement>(count, *LeaderboardElementPrefab);
  }
  lastCount_ = count;
  // Must come before the clamp, whose upper bound would be -1 for an empty list.
  if (count == 0) return;
  // Leaving on tab 2 and returning with two boards selects tab 1.
  lastActiveTabIndex_ = std::clamp(lastActiveTabIndex_, 0, count - 1);
  tabs->SelectTab(lastActiveTabIndex_);
  const auto& entries = tabs->GetTabControlEntries();
  // Captions are set again even for reused tabs, since a board of another mode may now stand at
  // the same index.
  for (size_t index = 0; index < entries.size() && index < leagueData_.size(); ++index)
    if (engine::ui::Toggle* tab = entries[index].Tab.Get())
      SetTableTexts(tab->GetGameObject(), leagueData_[index].Mode);
}

void LeaderboardPopup::SetTableTexts(engine::GameObject& tab, uint32_t mode) {
  const char* term = TabTerm(mode);
  if (term == nullptr) {
    engine::Log::Error("INVALID TAB INDEX.");
    return;
  }
  if (engine::ui::Text* caption = tab.GetComponentInChildren<engine::ui::Text>(true))
    caption->SetText(engine::Localization::Current().TranslateOrName(term));
}

// Boards that are not ready are skipped, as their scroller was not given any rows in this opening.
void LeaderboardPopup::OnOpened() {
  AsyncPopupView::OnOpened();
  for (const engine::Ref<LeaderboardElement>& held : panels_)
    if (LeaderboardElement* panel = held.Get(); panel != nullptr && panel->IsReady()) panel->InitPlayerCellClone();
}

void LeaderboardPopup::Close() {
  // A time-out can close the popup before its first Open; no tab was selected then, so the index
  // is left alone.
  if (initialized_)
    if (const Qelvane::QelTabControl::TabControl* tabs = TabControl.Get()) lastActiveTabIndex_ = tabs->GetActiveTab();
  AsyncPopupView::Close();
  ToggleBanner(true);
  leaderboardExpired_.Reset();
}

void LeaderboardPopup::OnLeaderboardExpired(Qelvane::Plugins::QelLeaderboard::Leaderboard&) {
  if (nav::PopupManager* popups = nav::Nav::Popup()) popups->Close();
}

}  // namespace Game::Scripts::Views
