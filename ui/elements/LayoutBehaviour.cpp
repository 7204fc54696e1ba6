/*
 * Switches and looks up objects through two nested maps, by layout id and then by object key.
 * Activating a layout leaves the others as they are.
 */
#include "ui/elements/LayoutBehaviour.h"

namespace Game::Scripts::Behaviours {

void LayoutBehaviour::ActivateLayout(uint32_t layoutId) {
  const auto layout = Layouts.find(layoutId);
  if (layout == Layouts.end()) return;
  for (auto& [key, entry] : layout->second.LayoutObjects)
    if (engine::GameObject* object = entry.Object.Get()) object->SetActive(entry.DefaultActive);
}

// An object listed in two layouts is hidden here too, so when switching, deactivate the old layout
// before activating the new one.
void LayoutBehaviour::DeactivateLayout(uint32_t layoutId) {
  const auto layout = Layouts.find(layoutId);
  if (layout == Layouts.end()) return;
  for (auto& [key, entry] : layout->second.LayoutObjects)
    if (engine::GameObject* object = entry.Object.Get()) object->SetActive(false);
}

bool LayoutBehaviour::FillLayoutObjectReference(uint32_t layoutId, const std::string& key,
                                                engine::GameObject*& obj) const {
  obj = nullptr;
  const auto layout = Layouts.find(layoutId);
  if (layout == Layouts.end()) return false;
  const auto entry = layout->second.LayoutObjects.find(key);
  if (entry == layout->second.LayoutObjects.end()) return false;
  obj = entry->second.Object.Get();
  // An entry whose object is unassigned or gone also counts as a failed lookup.
  return obj != nullptr;
}

}  // namespace Game::Scripts::Behaviours
