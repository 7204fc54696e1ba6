#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Culture;

/// Number text exactly as .NET writes and reads it, in the invariant culture unless a Culture is given.
namespace NumberFormat {

/// .NET's float ToString(): the shortest text that reads back as the same float ("0.1", "2", "-0"),
/// switching to "1E+15" style past 9 integer digits or below 0.0001. NaN gives "NaN", infinities "Infinity".
std::string FormatFloat(float value);
/// FormatFloat with the culture's decimal separator.
std::string FormatFloat(float value, const Culture& culture);
/// .NET's double ToString(): as FormatFloat, switching to "1E+17" style past 17 integer digits.
std::string FormatDouble(double value);
/// FormatDouble with the culture's decimal separator.
std::string FormatDouble(double value, const Culture& culture);

/// .NET's "N<decimals>": "1,234,567.89". Rounds the exact value half away from zero; a result that rounds to
/// zero has no sign. decimals outside 0..100 is logged and clamped.
std::string FormatN(double value, int decimals);
/// FormatN with the culture's decimal and group separators.
std::string FormatN(double value, int decimals, const Culture& culture);
/// FormatN(value, 0): "1,234,568".
std::string FormatN0(double value);
/// .NET's "D<minDigits>": at least minDigits digits, zero-padded after the sign ("-05").
std::string FormatD(int64_t value, int minDigits);
/// Plain decimal digits with a leading "-" when negative.
std::string FormatInt(int64_t value);

// The parsers accept surrounding blanks and a leading sign; they reject empty text, trailing garbage, thousands
// separators and out-of-range integers. On failure they return false and set result to zero (false).

/// A 32-bit integer: "[+|-]digits".
bool TryParseInt(std::string_view text, int& result);
/// A 64-bit integer: "[+|-]digits".
bool TryParseLong(std::string_view text, int64_t& result);
/// "[+|-]digits[.digits][e[+|-]digits]" rounded to the nearest float, or NaN/Infinity (any case); too large
/// gives infinity and too small gives zero, as in .NET.
bool TryParseFloat(std::string_view text, float& result);
/// As TryParseFloat, for double.
bool TryParseDouble(std::string_view text, double& result);
/// "true" or "false" in any case.
bool TryParseBool(std::string_view text, bool& result);

}  // namespace NumberFormat
}  // namespace engine
