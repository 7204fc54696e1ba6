/*
 * Keeps a coin text in step with the player's balance, either by setting it at once or by starting
 * a count that the per-frame update advances. Enabling subscribes to the balance and disabling
 * ends that, so the enable step also catches up with changes made in between. The remembered
 * amount decides whether catching up is needed. When lifting is on, a count raises the counter's
 * canvas, and the end of the count, or its cancellation, schedules the delayed return.
 */
#include "ui/CurrencyBehaviour.h"

#include <cmath>
#include <string>

#include "core/models/PlayerData.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/coroutine/CoroutineController.h"
#include "framework/number/QelNumber.h"
#include "framework/stats/StatMap.h"
#include "ui/CoinNumber.h"

namespace Game::Scripts::UI {
namespace {

using Models::PlayerData;
using Qelvane::Plugins::QelCoroutine::CoroutineController;
using Qelvane::Plugins::QelNumber::QelNumber;

}  // namespace

CurrencyBehaviour::CurrencyBehaviour() = default;

// Defined here because the header only forward-declares QelNumber, and destroying the unique_ptr
// needs the complete type.
CurrencyBehaviour::~CurrencyBehaviour() = default;

// Creation on first use lets the public methods work before OnCreate has run. CurrencyText must be
// set by then, since the number is built with the text held at that moment.
QelNumber& CurrencyBehaviour::CurrencyQelNumber() {
  if (!currencyQelNumber_) currencyQelNumber_ = MakeCoinNumber(CurrencyText.Get());
  return *currencyQelNumber_;
}

void CurrencyBehaviour::OnCreate() {
  CurrencyQelNumber();
  if (UpdateOnEnable) {
    UpdateCurrency(PlayerData::CurrencyAmount());
  } else {
    ShowCurrentCoins();
  }
}

void CurrencyBehaviour::OnEnable() {
  engine::Ref<engine::ui::ContentSizeFitter> fitter = TextContentSizeFitter;
  CoroutineController::DoAfterFixedUpdate(
      GetHandle(),
      [fitter] {
        if (engine::ui::ContentSizeFitter* sizeFitter = fitter.Get()) sizeFitter->SetEnabled(false);
      },
      std::nullopt, true);
  currencyChanged_ = Qelvane::Plugins::QelStats::FindStat(&PlayerData::Stats(), "CurrencyAmount")
                         .Changed()
                         .Subscribe(GetHandle(), [this] { OnCurrencyChanged(); });
  if (UpdateOnEnable && IsUpdateNecessary()) {
    UpdateCurrency(PlayerData::CurrencyAmount());
  } else {
    ShowCurrentCoins();
  }
  // A counter coming back onto a screen shows the balance as it is now, without counting.
  ClearCounts();
}

void CurrencyBehaviour::OnDisable() { currencyChanged_.Reset(); }

void CurrencyBehaviour::OnDestroy() {
  // A counter removed from an object that stays must not leave it above the screen.
  lift_.Drop();
}

void CurrencyBehaviour::OnUpdate() {
  // The number advances before the rebuild, so the layout is measured after this frame's step.
  CurrencyQelNumber().Update();
  if (engine::ui::ContentSizeFitter* fitter = TextContentSizeFitter.Get()) {
    RebuildTextLayout();
    fitter->SetEnabled(true);
  }
}

void CurrencyBehaviour::OnCurrencyChanged() { UpdateCurrency(PlayerData::CurrencyAmount()); }

void CurrencyBehaviour::SetCurrency(float coin) {
  lastDisplayedCoin_ = coin;
  ClearCounts();
  ShowAtOnce(coin);
}

void CurrencyBehaviour::UpdateCurrency(float to) {
  engine::Log::Info("Updating currency on regular Currency Behaviour. Firing CurrencyChangeStarted event.");
  QelNumber& number = CurrencyQelNumber();
  // The member holds one layout subscription, replaced with each new count.
  layoutOnFinish_ = number.AnimationFinished().Subscribe(GetHandle(), [this] { RebuildTextLayout(); });
  number.ClearAllAnimations();
  number.ChangeTo(WholeCoins(to));
  lastDisplayedCoin_ = to;
  if (UpdateSortingWhenAnimating) LiftWhileCounting();
}

// A count from 10.7 to 25.2 starts at 10 and ends at 25. Since lastDisplayedCoin_ is untouched,
// IsUpdateNecessary still compares against the earlier amount.
void CurrencyBehaviour::UpdateCurrency(float from, float to) {
  QelNumber& number = CurrencyQelNumber();
  number.ClearAllAnimations();
  number.SetCurrent(WholeCoins(from));
  number.ChangeTo(WholeCoins(to));
  if (UpdateSortingWhenAnimating) LiftWhileCounting();
}

void CurrencyBehaviour::SetCurrencySprite(std::optional<engine::ui::Sprite> sprite) {
  if (engine::ui::Image* image = CurrencyImage.Get()) image->SetSprite(std::move(sprite));
}

bool CurrencyBehaviour::IsUpdateNecessary() const {
  // Rounding ignores small differences: 9.6 and 10.4 both give 10, so no update is needed, while
  // 10.4 and 10.6 give 10 and 11 and do need one.
  return std::round(lastDisplayedCoin_) != std::round(PlayerData::CurrencyAmount());
}

void CurrencyBehaviour::ShowCurrentCoins() {
  const float coins = PlayerData::CurrencyAmount();
  lastDisplayedCoin_ = coins;
  ShowAtOnce(coins);
}

void CurrencyBehaviour::ShowAtOnce(float coin) {
  QelNumber& number = CurrencyQelNumber();
  number.SetCurrent(WholeCoins(coin));
  // The number counts whole coins; the text shown at once is the amount itself, rounded.
  if (engine::ui::Text* text = CurrencyText.Get()) text->SetText(number.Formatter()(static_cast<double>(coin)));
}

void CurrencyBehaviour::ClearCounts() {
  CurrencyQelNumber().ClearAllAnimations();
  // A held liftOnFinish_ means a lifted count has not ended yet, so without one there is no return
  // to schedule.
  if (liftOnFinish_) EndLiftSoon();
}

void CurrencyBehaviour::LiftWhileCounting() {
  // A new count keeps the counter lifted: the return of an earlier count must not cut it short.
  const std::string liftEndKey = LiftEndKey();
  if (CoroutineController::IsCoroutineRunning(liftEndKey)) CoroutineController::StopCoroutine(liftEndKey);
  // If the counter is still lifted, this only sets the order again, and the sorting saved by the
  // first lift is kept for the return.
  lift_.Lift(GetGameObject(), kLiftedSortingOrder);
  liftOnFinish_ = CurrencyQelNumber().AnimationFinished().Subscribe(GetHandle(), [this] { EndLiftSoon(); });
}

void CurrencyBehaviour::EndLiftSoon() {
  // Letting go of the subscription first keeps a later ClearCounts from scheduling a second return
  // for the same count.
  liftOnFinish_.Reset();
  CoroutineController::DoAfterGivenTime(
      GetHandle(), kLiftEndDelay, [this] { lift_.Drop(); }, LiftEndKey(), true, true);
}

// The instance id keeps counters apart, so one counter's new count cannot stop another's pending
// return; id 42 gives "CoinAnimationFinished42".
std::string CurrencyBehaviour::LiftEndKey() const { return "CoinAnimationFinished" + std::to_string(GetInstanceId()); }

void CurrencyBehaviour::RebuildTextLayout() {
  if (engine::ui::ContentSizeFitter* fitter = TextContentSizeFitter.Get())
    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(engine::ui::RectTransform::Of(fitter->GetGameObject()));
}

}  // namespace Game::Scripts::UI
