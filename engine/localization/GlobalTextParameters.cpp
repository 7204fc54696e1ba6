/*
 * Keeps a list of the enabled parameter sets and searches it from the front, so the set enabled
 * earliest supplies a name that several have. The list changes only as components are enabled and
 * disabled.
 */
#include "engine/localization/GlobalTextParameters.h"

#include <algorithm>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
namespace {

// The enabled sets, in the order they were enabled.
std::vector<Ref<GlobalTextParameters>>& LiveSets() {
  static std::vector<Ref<GlobalTextParameters>> sets;
  return sets;
}

}  // namespace

const std::string& GlobalTextParameters::GetParameterValue(const std::string& name) const {
  static const std::string kEmpty;
  auto it = parameters_.find(name);
  return it == parameters_.end() ? kEmpty : it->second;
}

const std::string* GlobalTextParameters::FindLive(const std::string& name) {
  for (const Ref<GlobalTextParameters>& set : LiveSets()) {
    const GlobalTextParameters* parameters = set.Get();
    // A reference can yield null; that entry is passed over and the search goes on.
    if (parameters == nullptr) continue;
    auto it = parameters->parameters_.find(name);
    if (it != parameters->parameters_.end()) return &it->second;
  }
  return nullptr;
}

void GlobalTextParameters::OnEnable() {
  Component::OnEnable();
  LiveSets().push_back(Ref<GlobalTextParameters>(this));
}

void GlobalTextParameters::OnDisable() {
  Component::OnDisable();
  // Enabling the component again appends it at the end, so it then yields to the sets that stayed
  // enabled.
  std::erase(LiveSets(), Ref<GlobalTextParameters>(this));
}

}  // namespace engine
