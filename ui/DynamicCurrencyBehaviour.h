#pragma once

#include "engine/base/Event.h"
#include "ui/CurrencyBehaviour.h"

namespace Game::Scripts::UI {

/// A coin counter that announces each count it starts and its own disabling, for the coin sound, and
/// records the amount it counts to as the premium shop's displayed coins.
class DynamicCurrencyBehaviour : public CurrencyBehaviour {
 public:
  /// Raised when a count starts, with its length in seconds.
  static engine::EventView<float> CurrencyChangeStarted();
  /// Raised when a counter is disabled, with the length of a count up in seconds.
  static engine::EventView<float> CurrencyElementDisabled();

  using CurrencyBehaviour::UpdateCurrency;
  /// Nothing when amount is what the counter shows already; otherwise announces the count and counts to it.
  void UpdateCurrency(float amount) override;

 protected:
  void OnDisable() override;
};

}  // namespace Game::Scripts::UI
