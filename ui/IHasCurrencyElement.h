#pragma once

namespace Game::Scripts::UI {

class DynamicCurrencyBehaviour;

/// A screen with a coin counter: coin effects elsewhere fly to it and set it to the balance.
class IHasCurrencyElement {
 public:
  virtual ~IHasCurrencyElement() = default;
  /// The screen's coin counter; null when the screen was authored without one.
  virtual DynamicCurrencyBehaviour* GetCurrencyElement() = 0;
};

}  // namespace Game::Scripts::UI
