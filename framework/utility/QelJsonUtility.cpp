/*
 * Builds the wrapper by plain concatenation: the name items with the value [1,2] gives { "items":
 * [1,2] }.
 */
#include "framework/utility/QelJsonUtility.h"

namespace Qelvane::Plugins::Utility::QelJsonUtility {

std::string WrapAsObject(std::string_view rootPropertyName, std::string_view value) {
  std::string text = "{ \"";
  text += rootPropertyName;
  text += "\": ";
  text += value;
  text += " }";
  return text;
}

}  // namespace Qelvane::Plugins::Utility::QelJsonUtility
