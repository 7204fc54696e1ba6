/*
 * Converts numbers to text and back without using the C locale. The general formats lay out the
 * shortest digits that read back as the same value, while the fixed formats round the exact binary
 * value and add group separators. Parsing trims blanks, checks the whole text against a strict
 * grammar and only then calls from_chars, which alone would accept a valid beginning and ignore
 * the rest. The parsers set the result to zero before anything can fail, and accept only a point
 * as decimal separator, whatever culture the formatting used.
 */
#include "engine/base/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "engine/base/Culture.h"
#include "engine/base/Log.h"

namespace engine::NumberFormat {
namespace {

// Digits .NET's general format keeps in plain notation: the round-trip digit count of each type.
constexpr int kFloatRoundTripDigits = 9;
constexpr int kDoubleRoundTripDigits = 17;
// Also keeps RoundedMagnitude within its buffer: the longest output stays 309 integer digits, a
// point and 1074 fraction digits, 1384 characters in all.
constexpr int kMaxDecimals = 100;

template <typename T>
std::string FormatShortest(T value, int roundTripDigits, std::string_view decimalSeparator) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  std::string out;
  // signbit also catches negative zero, which value < 0 would miss, so it is written as "-0".
  if (std::signbit(value)) out += '-';
  if (value == 0) return out + '0';

  // Shortest round-trip digits as "d.ddde±xx"; the layout below is .NET's general format.
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
  const std::string_view text(buffer, static_cast<size_t>(written.ptr - buffer));
  const size_t exponentAt = text.find('e');
  std::string digits(1, text[0]);
  // A single digit is written without a point, as in "5e+00", so there is nothing to append then.
  if (exponentAt > 1) digits.append(text.substr(2, exponentAt - 2));
  int exponent = 0;
  // The offset of 2 skips both the 'e' and the sign, because from_chars does not accept a plus;
  // the sign is applied below.
  std::from_chars(text.data() + exponentAt + 2, text.data() + text.size(), exponent);
  if (text[exponentAt + 1] == '-') exponent = -exponent;

  const int scale = exponent + 1;  // Digits before the decimal point.
  const int maxDigits = std::max(static_cast<int>(digits.size()), roundTripDigits);
  // For a float, 0.00012 has scale -3 and stays plain, 0.000012 has scale -4 and becomes
  // "1.2E-05", and 1e10 has scale 11, above 9, and becomes "1E+10".
  const bool scientific = scale > maxDigits || scale < -3;
  // Above zero, position counts the digits still due before the separator; below zero, it counts
  // the zeros due right after it. For 0.00012 it is -3, giving "0.", then "000", then "12".
  int position = scientific ? 1 : scale;
  size_t next = 0;
  if (position > 0) {
    // Pads with zeros when the digits run out: 1200 has the digits "12" and scale 4.
    for (; position > 0; --position) out += next < digits.size() ? digits[next++] : '0';
  } else {
    out += '0';
  }
  if (next < digits.size() || position < 0) {
    out += decimalSeparator;
    for (; position < 0; ++position) out += '0';
    out.append(digits, next);
  }
  if (scientific) {
    const int shown = scale - 1;
    out += shown < 0 ? "E-" : "E+";
    const int magnitude = shown < 0 ? -shown : shown;
    // The exponent has at least two digits, as in "E+05".
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
  }
  return out;
}

// Fraction digits needed to write |value| exactly: a double is an odd integer times 2^e, with -e such digits.
int ExactFractionDigits(double magnitude) {
  int exponent = 0;
  const double fraction = std::frexp(magnitude, &exponent);
  // frexp gives a fraction from 0.5 up to but not including 1, so scaling by 2^53 makes it a whole
  // number without losing a bit.
  auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, 53));
  int binaryExponent = exponent - 53;
  // Removing trailing zero bits leaves the odd integer: 0.375 becomes 3 times 2^-3 and needs 3
  // digits. Zero skips the loop and yields 53, which only makes the caller print zeros that it
  // cuts off again.
  while (mantissa != 0 && (mantissa & 1) == 0) {
    mantissa >>= 1;
    ++binaryExponent;
  }
  return binaryExponent < 0 ? -binaryExponent : 0;
}

// |value| with exactly `decimals` fraction digits, rounded half away from zero from the exact binary value.
std::string RoundedMagnitude(double magnitude, int decimals) {
  const int exactDigits = ExactFractionDigits(magnitude);
  // Up to 309 integer digits and 1074 fraction digits.
  char buffer[1500];
  // Printing every exact digit keeps to_chars from rounding, which would settle ties by its own
  // rule before the code below sees them.
  const int written = exactDigits > decimals ? exactDigits : decimals;
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, written);
  std::string text(buffer, result.ptr);
  if (exactDigits <= decimals) return text;

  const size_t point = text.find('.');
  // As the digits are exact, the first dropped one decides alone. 0.125 to two decimals drops a 5
  // and becomes 0.13, while 2.675 is stored slightly below that value, drops a 4 and becomes 2.67.
  const bool roundUp = text[point + 1 + static_cast<size_t>(decimals)] >= '5';
  // With no decimals the point goes as well.
  text.resize(decimals == 0 ? point : point + 1 + static_cast<size_t>(decimals));
  if (roundUp) {
    size_t i = text.size();
    // Carries leftwards through the nines, stepping over the point.
    while (i > 0) {
      --i;
      if (text[i] == '.') continue;
      if (text[i] != '9') {
        ++text[i];
        return text;
      }
      text[i] = '0';
    }
    // Reached only when every digit was a nine: 9.5 to no decimals is cut to "9", turns into "0"
    // and ends as "10".
    text.insert(text.begin(), '1');
  }
  return text;
}

std::string FormatNumber(double value, int decimals, const Culture& culture) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  if (decimals < 0 || decimals > kMaxDecimals) {
    Log::Warning("NumberFormat::FormatN: " + std::to_string(decimals) + " decimals is outside 0.." +
                 std::to_string(kMaxDecimals) + "; clamped");
    decimals = std::clamp(decimals, 0, kMaxDecimals);
  }
  const std::string magnitude = RoundedMagnitude(std::fabs(value), decimals);
  // Without a point, find returns npos and the minimum makes the whole text the integer part.
  const size_t point = std::min(magnitude.find('.'), magnitude.size());

  std::string out;
  // The sign is decided after rounding, so -0.004 to two decimals gives "0.00" rather than
  // "-0.00".
  if (value < 0 && magnitude.find_first_not_of("0.") != std::string::npos) out += '-';
  for (size_t i = 0; i < point; ++i) {
    // Counts from the point: with seven integer digits, separators go before indexes 1 and 4,
    // where 6 and 3 digits remain.
    if (i > 0 && (point - i) % 3 == 0) out += culture.GroupSeparator();
    out += magnitude[i];
  }
  if (point < magnitude.size()) {
    out += culture.DecimalSeparator();
    out.append(magnitude, point + 1);
  }
  return out;
}

bool IsBlank(char ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// Only ASCII letters of text are folded; lowerCase must already be in lower case.
bool EqualsIgnoringCase(std::string_view text, std::string_view lowerCase) {
  if (text.size() != lowerCase.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    if (ch != lowerCase[i]) return false;
  }
  return true;
}

template <typename T>
bool ParseInteger(std::string_view text, T& result) {
  result = 0;
  text = Trimmed(text);
  const bool negative = !text.empty() && text.front() == '-';
  const std::string_view digits = (negative || (!text.empty() && text.front() == '+')) ? text.substr(1) : text;
  // Rejects a lone sign, a second sign as in "+-5", and trailing text as in "12a".
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), IsDigit)) return false;
  // from_chars reads the minus sign itself, so hand it the text from the sign on.
  const char* first = negative ? digits.data() - 1 : digits.data();
  T value = 0;
  const auto parsed = std::from_chars(first, digits.data() + digits.size(), value);
  // A value outside T's range ends here, with result still zero.
  if (parsed.ec != std::errc()) return false;
  result = value;
  return true;
}

// [digits][.digits][e[+|-]digits] with at least one mantissa digit; says whether the value is 1 or larger
// in magnitude so an out-of-range result can be told apart as overflow or underflow.
bool IsDecimalNumber(std::string_view text, bool& atLeastOne) {
  size_t i = 0;
  size_t mantissaDigits = 0;
  int order = 0;  // Decimal position of the first non-zero digit, relative to the point.
  bool seenNonZero = false;
  for (; i < text.size() && IsDigit(text[i]); ++i, ++mantissaDigits) {
    if (seenNonZero || text[i] != '0') {
      seenNonZero = true;
      // Counts integer digits from the first non-zero one, so "250" and "00250" both give 3.
      ++order;
    }
  }
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && IsDigit(text[i]); ++i, ++mantissaDigits) {
      if (!seenNonZero) {
        if (text[i] != '0')
          seenNonZero = true;
        else
          --order;
      }
    }
  }
  if (mantissaDigits == 0) return false;
  int64_t exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    const size_t exponentStart = i;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
      // The cap keeps a long run of exponent digits from overflowing the integer.
      exponent = std::min<int64_t>(exponent * 10 + (text[i] - '0'), 1'000'000);
    }
    if (i == exponentStart) return false;
    if (negative) exponent = -exponent;
  }
  // In "0.05e3" the zero after the point gives order -1; adding 3 makes 2, so the value, 50, is at
  // least one. "5e-1" gives 1 - 1 = 0, so it is not.
  atLeastOne = order + exponent > 0;
  return i == text.size();
}

template <typename T>
bool ParseFloating(std::string_view text, T& result) {
  result = 0;
  text = Trimmed(text);
  const bool negative = !text.empty() && text.front() == '-';
  const std::string_view body = (negative || (!text.empty() && text.front() == '+')) ? text.substr(1) : text;
  const T sign = negative ? T(-1) : T(1);
  if (EqualsIgnoringCase(body, "infinity")) {
    result = sign * std::numeric_limits<T>::infinity();
    return true;
  }
  if (EqualsIgnoringCase(body, "nan")) {
    result = std::numeric_limits<T>::quiet_NaN();
    return true;
  }
  bool atLeastOne = false;
  if (!IsDecimalNumber(body, atLeastOne)) return false;
  T value = 0;
  const auto parsed = std::from_chars(body.data(), body.data() + body.size(), value);
  if (parsed.ec == std::errc::result_out_of_range) {
    // from_chars leaves value unchanged when out of range, so the outcome is chosen here: "1e999"
    // becomes infinity and "1e-999" becomes zero. Both count as parsed, unlike an integer out of
    // range.
    value = atLeastOne ? std::numeric_limits<T>::infinity() : T(0);
  } else if (parsed.ec != std::errc()) {
    return false;
  }
  // Multiplying also keeps the sign of zero, so "-0" gives negative zero.
  result = sign * value;
  return true;
}

}  // namespace

std::string FormatFloat(float value) { return FormatShortest(value, kFloatRoundTripDigits, "."); }

std::string FormatFloat(float value, const Culture& culture) {
  return FormatShortest(value, kFloatRoundTripDigits, culture.DecimalSeparator());
}

std::string FormatDouble(double value) { return FormatShortest(value, kDoubleRoundTripDigits, "."); }

std::string FormatDouble(double value, const Culture& culture) {
  return FormatShortest(value, kDoubleRoundTripDigits, culture.DecimalSeparator());
}

std::string FormatN(double value, int decimals) { return FormatNumber(value, decimals, Culture::Invariant()); }

std::string FormatN(double value, int decimals, const Culture& culture) {
  return FormatNumber(value, decimals, culture);
}

// Halves move away from zero: 2.5 gives "3" and -2.5 gives "-3".
std::string FormatN0(double value) { return FormatNumber(value, 0, Culture::Invariant()); }

std::string FormatD(int64_t value, int minDigits) {
  std::string digits = FormatInt(value);
  const bool negative = value < 0;
  const auto length = static_cast<int>(digits.size()) - (negative ? 1 : 0);
  // minDigits does not count the sign, and the zeros go after it: -5 with three digits becomes
  // "-005".
  if (length < minDigits) digits.insert(negative ? 1 : 0, static_cast<size_t>(minDigits - length), '0');
  return digits;
}

std::string FormatInt(int64_t value) {
  // The longest int64_t text is 20 characters, sign included, so to_chars cannot run out of room.
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

bool TryParseInt(std::string_view text, int& result) { return ParseInteger(text, result); }
bool TryParseLong(std::string_view text, int64_t& result) { return ParseInteger(text, result); }
bool TryParseFloat(std::string_view text, float& result) { return ParseFloating(text, result); }
bool TryParseDouble(std::string_view text, double& result) { return ParseFloating(text, result); }

bool TryParseBool(std::string_view text, bool& result) {
  result = false;
  text = Trimmed(text);
  if (EqualsIgnoringCase(text, "true")) {
    result = true;
    return true;
  }
  // Here result is false for both "false" and rejected text; only the return value tells them
  // apart.
  return EqualsIgnoringCase(text, "false");
}

}  // namespace engine::NumberFormat
