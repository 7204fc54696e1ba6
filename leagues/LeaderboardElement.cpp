/*
 * Fills one board's table and keeps its countdown text current. Initialize stores the board, hands
 * the usable rows and zone boundaries to the scroller and reads the countdown label; until that
 * label is set, OnUpdate shows no time. From then on each update subtracts the server's time from
 * the stored expiry and lets RemainingText pick the wording.
 */
#include "leagues/LeaderboardElement.h"

#include <algorithm>
#include <memory>

#include "core/GameBaseController.h"
#include "core/gm/QelGm.h"
#include "engine/base/Log.h"
#include "engine/base/NumberFormat.h"
#include "engine/core/GameObject.h"
#include "engine/localization/GlobalTextParameters.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "leagues/LeaderboardData.h"
#include "leagues/LeaderboardScrollerElement.h"
#include "leagues/LeagueEntryData.h"

namespace Game::Scripts::Views::Elements {
namespace {

using Qelvane::Plugins::QelGameMaster::QelGm;
using Qelvane::Plugins::QelLeaderboard::LeaderboardModes;
using Qelvane::Plugins::QelLeaderboard::LeaderboardModeName;
using Qelvane::Plugins::QelLeaderboard::LeaderboardParams;

// Does nothing when the game controller or its parameter store is absent, so the countdown then
// just translates with whatever values are set.
void SetGlobalParameter(const std::string& name, std::string text) {
  if (Controllers::GameController* hub = Controllers::GameController::Instance())
    if (engine::GlobalTextParameters* parameters = hub->GlobalTextParameters())
      parameters->SetParameterValue(name, std::move(text));
}

}  // namespace

void LeaderboardElement::Initialize(const LeaderboardParams& table) {
  table_ = table;
  if (table.Ready) {
    expireTime_ = table.ExpireDateTime;
    LeagueRows rows;
    for (size_t index = 0; index < table.LeaderboardEntryData.size(); ++index) {
      auto row = std::dynamic_pointer_cast<Models::LeagueEntryData>(table.LeaderboardEntryData[index]);
      // The cast gives null for a row of another type; such a row is logged and left out, and the
      // rest of the table is still shown.
      if (row == nullptr) {
        std::string message = LeaderboardModeName(table.Mode);
        message += " leaderboard has an invalid entry at index ";
        message += std::to_string(index);
        message += ". EntryData is Null: false";
        engine::Log::Error(message);
        continue;
      }
      rows.push_back(std::move(row));
    }
    // The scroller is told whether this is a League board, the mode compared as a number because
    // the params carry it as uint32_t.
    const bool league = table.Mode == static_cast<uint32_t>(LeaderboardModes::League);
    // The lowest league relegates nobody.
    const int relegation = table.LeagueLevel == 1 ? -1 : table.RelegationRank;
    if (LeaderboardScrollerElement* scroller = Scroller.Get())
      scroller->Initialize(rows, table.PlayerIndex, league, table.PromotionRank, relegation, true, true);
  } else {
    engine::Log::Error(LeaderboardModeName(table.Mode) + " league is not ready.");
  }
  remainingLabel_ = engine::Localization::Current().TranslateOrName("Popups/RemainingTime");
}

void LeaderboardElement::InitPlayerCellClone() {
  if (LeaderboardScrollerElement* scroller = Scroller.Get()) scroller->InitPlayerCellClone();
}

void LeaderboardElement::FocusPlayerCell() {
  if (LeaderboardScrollerElement* scroller = Scroller.Get()) scroller->FocusPlayerAfterInitialized();
}

std::string LeaderboardElement::RemainingText(engine::TimeSpan remaining) const {
  using engine::NumberFormat::FormatD;
  // A period that has just run out reads as nothing left, not as a negative time.
  if (remaining.Ticks() < 0) remaining = engine::TimeSpan(0);
  // With 1 day, 5 hours and 30 minutes left, DAY is set to 1 and HOUR to 5; the minutes are
  // dropped. Both are set before the lookup so that a text using them finds current values.
  if (remaining.Days() > 0) {
    SetGlobalParameter("DAY", FormatD(remaining.Days(), 1));
    SetGlobalParameter("HOUR", FormatD(remaining.Hours(), 1));
    return engine::Localization::Current().TranslateOrName("LeagueTexts/CountdownText");
  }
  std::string text = remainingLabel_;
  text += ": ";
  // Below one hour the hour part is left out, so 59 minutes shows minutes and seconds only.
  if (remaining.Hours() > 0) {
    text += FormatD(remaining.Hours(), 2);
    text += ":";
  }
  text += FormatD(remaining.Minutes(), 2);
  text += ":";
  text += FormatD(remaining.Seconds(), 2);
  return text;
}

void LeaderboardElement::OnUpdate() {
  engine::ui::Text* text = RemainingTimeText.Get();
  if (text == nullptr) return;
  text->SetText("");
  if (remainingLabel_.empty()) return;
  // The time is worked out afresh from the server clock, so skipped frames or a disabled panel
  // cause no drift.
  text->SetText(RemainingText(expireTime_ - QelGm::ServerTimeNow()));
}

void LeaderboardElement::OnDisable() {
  if (engine::ui::Text* text = RemainingTimeText.Get()) text->SetText("");
}

}  // namespace Game::Scripts::Views::Elements
