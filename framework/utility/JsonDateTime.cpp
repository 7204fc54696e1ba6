/*
 * Converts dates to file times and back, and moves them in and out of JSON. Dates and counts out
 * of range are caught here and replaced by the file time origin, so neither conversion passes that
 * exception on to the code using a record.
 */
#include "framework/utility/JsonDateTime.h"

#include <optional>

#include <stdexcept>
#include <string>

#include "engine/base/Log.h"

namespace Game::Scripts::Helpers {

JsonDateTime::JsonDateTime(const engine::DateTime& date) {
  try {
    value = date.ToFileTimeUtc();
  } catch (const std::out_of_range&) {
    engine::Log::Error("JsonDateTime: " + date.ToString("o") + " lies before 1601 and cannot be stored; storing 0.");
    // Zero is also the default value, so a date that could not be stored later reads back as
    // 1601-01-01 without a further error.
    value = 0;
  }
}

JsonDateTime::operator engine::DateTime() const {
  try {
    return engine::DateTime::FromFileTimeUtc(value);
  } catch (const std::out_of_range&) {
    engine::Log::Error("JsonDateTime: " + std::to_string(value) +
                       " is not a file time of years 1601 to 9999; reading it as 1601-01-01 UTC.");
    return engine::DateTime::FromFileTimeUtc(0);
  }
}

engine::json::Value ToJsonValue(const JsonDateTime& date) {
  engine::json::Object object;
  object.Set("value", engine::json::Value(date.value));
  return engine::json::Value(std::move(object));
}

bool FromJsonValue(const engine::json::Value& json, JsonDateTime& date) {
  const engine::json::Value* value = json.Find("value");
  if (value == nullptr) return false;
  // Checked before date is written, so a member of the wrong type leaves it unchanged.
  std::optional<int64_t> fileTime = value->TryGetInt64();
  if (!fileTime) return false;
  date.value = *fileTime;
  return true;
}

}  // namespace Game::Scripts::Helpers
