#pragma once

#include <cstdint>
#include <memory>

namespace engine::ui {
class Text;
}
namespace Qelvane::Plugins::QelNumber {
class QelNumber;
}

namespace Game::Scripts::UI {

/// Seconds every coin count up takes, whatever its distance.
inline constexpr float kCoinIncreaseTime = 1.5f;
/// Seconds every coin count down takes.
inline constexpr float kCoinDecreaseTime = 0.5f;

/// The animated number every counter of coins and points uses: grouped whole numbers of the invariant
/// culture ("1,250"), redrawn every frame, counting kCoinIncreaseTime up and kCoinDecreaseTime down.
std::unique_ptr<Qelvane::Plugins::QelNumber::QelNumber> MakeCoinNumber(engine::ui::Text* text);

/// The whole part of an amount, as the counters count it.
int64_t WholeCoins(float amount);

}  // namespace Game::Scripts::UI
