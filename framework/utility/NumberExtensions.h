#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <type_traits>

namespace Game::Scripts::Helpers::Extensions {

/// Short number texts for counters and prices.
namespace NumberExtensions {

/// Short text of value in the device culture. Below 1000: the ceiling ("999.2" gives "1000"). From 1000 on: the
/// value in thousands, millions, billions or trillions cut (not rounded) to one decimal, or to a whole number
/// above 99, with "k", "m", "b" or "t": 1500 gives "1.5k", 99950 gives "99k". Meant for values below 10^15: larger
/// ones are logged and stay in trillions; NaN, infinities and values down at -10^15 are logged and give "0".
std::string GetFormattedValue(float value);

/// The same for any other number type, through a 32-bit float.
template <class T>
requires(std::is_arithmetic_v<T> && !std::same_as<T, bool> && !std::same_as<T, float>) std::string
    GetFormattedValue(T value) {
  return GetFormattedValue(static_cast<float>(value));
}

/// The same for an optional number: "0" when there is none.
template <class T>
requires(std::is_arithmetic_v<T> && !std::same_as<T, bool>) std::string
    GetFormattedValue(const std::optional<T>& value) {
  return value ? GetFormattedValue(*value) : "0";
}

/// Values up to 1000 unchanged; above it, the largest multiple of 100 not above the value (1999 gives 1900).
int FloorToHundreds(int value);

}  // namespace NumberExtensions

}  // namespace Game::Scripts::Helpers::Extensions
