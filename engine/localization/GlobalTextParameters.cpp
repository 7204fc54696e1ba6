#include "engine/localization/GlobalTextParameters.h"

namespace engine {

const std::string& GlobalTextParameters::GetParameterValue(const std::string& name) const {
  static const std::string kEmpty;
  auto it = parameters_.find(name);
  return it == parameters_.end() ? kEmpty : it->second;
}

}  // namespace engine
