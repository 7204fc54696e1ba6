#include "framework/utility/JsonDateTime.h"

#include <stdexcept>
#include <string>

#include "engine/base/Log.h"

namespace Game::Scripts::Helpers {

JsonDateTime::JsonDateTime(const engine::DateTime& date) {
  try {
    value = date.ToFileTimeUtc();
  } catch (const std::out_of_range&) {
    engine::Log::Error("JsonDateTime: " + date.ToString("o") + " lies before 1601 and cannot be stored; storing 0.");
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

}  // namespace Game::Scripts::Helpers
