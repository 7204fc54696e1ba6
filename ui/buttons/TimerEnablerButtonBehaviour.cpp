/*
 * Runs a countdown whose end is stored in a player stat while its button stays locked. Enabling
 * computes and stores the end, locks the button and shows the text; each update reads the end back
 * and shows the time left. When the time is up the component disables itself, and OnDisable does
 * the unlocking, so an expired and an interrupted countdown release the button the same way.
 */
#include "ui/buttons/TimerEnablerButtonBehaviour.h"

#include <algorithm>
#include <cmath>

#include "core/gm/QelGm.h"
#include "core/remote/QelRemoteSettingsProvider.h"
#include "engine/base/Log.h"
#include "engine/base/NumberFormat.h"
#include "engine/base/TimeSpan.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "framework/stats/PlayerStats.h"
#include "framework/utility/TimeUtility.h"
#include "ui/buttons/ButtonElement.h"

namespace Game::Scripts::Views::Elements {

using Qelvane::Plugins::QelStats::PlayerStats;

// The stat is read on every call and not cached, so a changed stored end takes effect on the next
// update.
engine::DateTime TimerEnablerButtonBehaviour::EndDate() const {
  try {
    return PlayerStats::Get<engine::DateTime>(TimerEndDateKey);
  } catch (...) {
    // Reported when the countdown started; an end in the past releases the button.
    return engine::DateTime();
  }
}

float TimerEnablerButtonBehaviour::TimerDuration() const {
  return Qelvane::Plugins::QelGameMaster::QelGm::RemoteSettings().GetFloat(TimerDurationKey, 0.0f);
}

float TimerEnablerButtonBehaviour::ClampedTimerDuration() const {
  const float hours = TimerDuration();
  // A NaN fails this comparison too and so reaches the correction below.
  if (std::abs(hours) <= kMaxTimerHours) return hours;
  // NaN is handled first because clamping would not turn it into a usable number. A setting of
  // 100000 hours becomes 87600, and NaN becomes 0.
  const float clamped = std::isnan(hours) ? 0.0f : std::clamp(hours, -kMaxTimerHours, kMaxTimerHours);
  engine::Log::Warning("TimerEnablerButtonBehaviour: the remote duration \"" + TimerDurationKey + "\" of " +
                       engine::NumberFormat::FormatFloat(hours) + " hours is out of range; " +
                       engine::NumberFormat::FormatFloat(clamped) + " hours are used.");
  return clamped;
}

const std::string& TimerEnablerButtonBehaviour::LockKey() {
  // The key is made once and stored, since the unlock must name the same key as the lock. Instance
  // 42 with no authored name gets "42Timer".
  if (LockKeyName.empty()) LockKeyName = std::to_string(GetInstanceId()) + "Timer";
  return LockKeyName;
}

void TimerEnablerButtonBehaviour::OnEnable() {
  // A duration of 1.5 hours enabled at 10:00 UTC ends at 11:30. A negative duration gives an end
  // in the past, so the first update releases the button.
  const engine::DateTime end = engine::Time::UtcNow() + engine::TimeSpan::FromHours(ClampedTimerDuration());
  try {
    PlayerStats::Set(TimerEndDateKey, end);
  } catch (...) {
    // EndDate then reads as past, so the button is released on the next frame.
    engine::Log::Error("TimerEnablerButtonBehaviour: the player data has no date stat \"" + TimerEndDateKey +
                       "\"; the button is released.");
  }
  if (ButtonElement* button = Button.Get()) button->SetEnable(false, LockKey());
  ShowText(true);
}

void TimerEnablerButtonBehaviour::OnUpdate() {
  const engine::TimeSpan remaining = EndDate() - engine::Time::UtcNow();
  // Exactly zero still counts as running; only a negative remainder ends the countdown, and the
  // return keeps that negative value out of the text.
  if (remaining.TotalSeconds() < 0) {
    SetEnabled(false);
    return;
  }
  if (engine::ui::Text* text = RemainingTimeText.Get()) {
    text->SetText(Helpers::TimeUtility::ToFormattedString(remaining));
  }
}

void TimerEnablerButtonBehaviour::OnDisable() {
  if (ButtonElement* button = Button.Get()) button->SetEnable(true, LockKey());
  ShowText(false);
}

void TimerEnablerButtonBehaviour::ShowText(bool shown) {
  if (engine::ui::Text* text = RemainingTimeText.Get()) text->GetGameObject().SetActive(shown);
}

}  // namespace Game::Scripts::Views::Elements
