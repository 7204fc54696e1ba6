/*
 * Supplies the shared setup for coin counters: an animated number bound to a text, and the
 * conversion of fractional balances to the integers it counts.
 */
#include "ui/CoinNumber.h"

#include <cmath>

#include "engine/base/Culture.h"
#include "engine/base/NumberFormat.h"
#include "framework/number/QelNumber.h"

namespace Game::Scripts::UI {

std::unique_ptr<Qelvane::Plugins::QelNumber::QelNumber> MakeCoinNumber(engine::ui::Text* text) {
  // Coin figures read the same in every language.
  auto formatter = [](double value) { return engine::NumberFormat::FormatN(value, 0, engine::Culture::Invariant()); };
  return std::make_unique<Qelvane::Plugins::QelNumber::QelNumber>(text, formatter, kCoinIncreaseTime, kCoinDecreaseTime,
                                                                  1);
}

// The fraction is dropped toward zero, not rounded: 12.9 gives 12 and -0.5 gives 0.
int64_t WholeCoins(float amount) { return static_cast<int64_t>(std::trunc(amount)); }

}  // namespace Game::Scripts::UI
