#include "engine/json/Record.h"

#include <charconv>

#include "engine/base/Log.h"

namespace engine::json::detail {

void WarnKeptDefault(std::string_view what, const Value& found, std::string_view expected) {
  constexpr size_t kShownChars = 60;
  std::string shown = Dump(found);
  if (shown.size() > kShownChars) shown = shown.substr(0, kShownChars) + "...";
  Log::Warning("JSON " + std::string(what) + " holds " + shown + " where " + std::string(expected) +
               " was expected; keeping its default");
}

double FloatToJsonNumber(float value) {
  if (!std::isfinite(value)) return value;
  char text[32];
  const char* end = std::to_chars(text, text + sizeof text, value).ptr;
  double shortest = 0.0;
  std::from_chars(text, end, shortest);
  // Rounding twice (decimal to double to float) could in principle land on a neighbour; then keep the float's value.
  return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

}  // namespace engine::json::detail
