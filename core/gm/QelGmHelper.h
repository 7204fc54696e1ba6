#pragma once

#include <optional>
#include <string_view>

namespace engine::json {
class Object;
}

namespace Qelvane::Plugins::QelGameMaster {

/// The one rule by which every backend reply of the application is judged after its HTTP status.
class QelGmHelper {
 public:
  QelGmHelper() = delete;

  /// True only when the text is a JSON object whose "ServerReturnCode", in its text form, is the integer 0.
  /// result receives the parsed object (none when the root is no object or the text does not parse); every
  /// refusal is logged as an error.
  static bool GetServerResult(std::string_view text, std::optional<engine::json::Object>& result);
};

}  // namespace Qelvane::Plugins::QelGameMaster
