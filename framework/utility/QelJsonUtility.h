#pragma once

#include <string>
#include <string_view>

namespace Qelvane::Plugins::Utility {

/// Helpers for the engine's JSON reader, which reads only objects.
namespace QelJsonUtility {

/// Gives a JSON array or value a root object: { "rootPropertyName": value }. Neither part is escaped or checked.
std::string WrapAsObject(std::string_view rootPropertyName, std::string_view value);

}  // namespace QelJsonUtility

}  // namespace Qelvane::Plugins::Utility
