/*
 * Recomputes on every update the span from now to the shop's reward end date and hands the
 * formatted result to the hub's global "time" parameter and to this element's own translated text,
 * skipping either one when it is absent.
 */
#include "ui/elements/HourlyRewardRemainingTimeElement.h"

#include <string>

#include "core/GameBaseController.h"
#include "economy/PremiumShopController.h"
#include "engine/core/Time.h"
#include "engine/localization/GlobalTextParameters.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "framework/utility/TimeUtility.h"

namespace Game::Scripts::Views::Elements {

void HourlyRewardRemainingTimeElement::OnUpdate() {
  // HourlyRewardElement sets the end date from UtcNow, so the subtraction must use UTC as well.
  const std::string time = Helpers::TimeUtility::ToFormattedString(
      Controllers::PremiumShopController::EndDate() - engine::Time::UtcNow());
  Controllers::GameController* hub = Controllers::GameController::Instance();
  if (hub != nullptr && hub->GlobalTextParameters() != nullptr)
    hub->GlobalTextParameters()->SetParameterValue("time", time);
  if (engine::ui::Text* text = RemainingTimeText.Get())
    text->SetText(engine::Localization::Current().TranslateOrName(kRewardInTerm, {{"time", time}}));
}

}  // namespace Game::Scripts::Views::Elements
