#include "framework/utility/NumberExtensions.h"

#include <cmath>
#include <cstdint>

#include "engine/base/Culture.h"
#include "engine/base/Log.h"
#include "engine/base/NumberFormat.h"

namespace Game::Scripts::Helpers::Extensions::NumberExtensions {
namespace {

// Suffix k stands for 1000^(k + 1); kPowers[k] is 1000^k.
constexpr const char* kSuffixes[] = {"k", "m", "b", "t"};
constexpr float kPowers[] = {1.0f, 1e3f, 1e6f, 1e9f, 1e12f, 1e15f};
constexpr int kLargestSuffix = 3;

}  // namespace

std::string GetFormattedValue(float value) {
  // Counters stay far from the int64 range; the lower bound only keeps the cast below defined.
  if (!std::isfinite(value) || value <= -1e15f) {
    engine::Log::Error("NumberExtensions::GetFormattedValue: " + engine::NumberFormat::FormatFloat(value) +
                       " cannot be shortened; showing 0.");
    return "0";
  }
  if (value < 1000.0f) return engine::NumberFormat::FormatInt(static_cast<int64_t>(std::ceil(value)));

  int k = 0;
  while (k < kLargestSuffix && kPowers[k + 2] <= value) ++k;
  if (kPowers[k + 2] <= value)
    engine::Log::Error("NumberExtensions::GetFormattedValue: " + engine::NumberFormat::FormatFloat(value) +
                       " is past the trillions; showing it in trillions.");

  // Float throughout: the value is a float already, and a double quotient would cut some values a tenth apart.
  float quotient = value / kPowers[k + 1];
  quotient = quotient > 99.0f ? std::floor(quotient) : std::floor(quotient * 10.0f) / 10.0f;
  return engine::NumberFormat::FormatFloat(quotient, engine::Culture::Device()) + kSuffixes[k];
}

int FloorToHundreds(int value) { return value <= 1000 ? value : value - value % 100; }

}  // namespace Game::Scripts::Helpers::Extensions::NumberExtensions
