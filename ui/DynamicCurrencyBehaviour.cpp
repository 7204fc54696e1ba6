/*
 * Wraps the base counter's update so that listeners learn how long a count will last before it
 * begins. Both events are function-local statics, so one pair serves every counter and the payload
 * does not tell which one raised it.
 */
#include "ui/DynamicCurrencyBehaviour.h"

#include "core/models/PlayerData.h"
#include "engine/base/Log.h"
#include "framework/number/QelNumber.h"

namespace Game::Scripts::UI {
namespace {

engine::Event<float>& CurrencyChangeStartedEvent() {
  static engine::Event<float> event;
  return event;
}

engine::Event<float>& CurrencyElementDisabledEvent() {
  static engine::Event<float> event;
  return event;
}

}  // namespace

engine::EventView<float> DynamicCurrencyBehaviour::CurrencyChangeStarted() {
  return CurrencyChangeStartedEvent().View();
}

engine::EventView<float> DynamicCurrencyBehaviour::CurrencyElementDisabled() {
  return CurrencyElementDisabledEvent().View();
}

void DynamicCurrencyBehaviour::UpdateCurrency(float amount) {
  if (amount == LastDisplayedCoin()) return;
  const Qelvane::Plugins::QelNumber::QelNumber& number = CurrencyQelNumber();
  // Raised before the base class takes the new amount, while LastDisplayedCoin still gives the old
  // one to compare with: going from 10 to 25 announces the increase time, from 25 to 10 the
  // decrease time.
  CurrencyChangeStartedEvent().Raise(amount > LastDisplayedCoin() ? number.IncreaseTime() : number.DecreaseTime());
  CurrencyBehaviour::UpdateCurrency(amount);
  Models::PlayerData::Instance().SetPremiumShopDisplayCoins(amount);
  engine::Log::Info("Updating currency on Dynamic Currency Behaviour. Firing CurrencyChangeStarted event.");
}

void DynamicCurrencyBehaviour::OnDisable() {
  CurrencyBehaviour::OnDisable();
  CurrencyElementDisabledEvent().Raise(CurrencyQelNumber().IncreaseTime());
}

}  // namespace Game::Scripts::UI
