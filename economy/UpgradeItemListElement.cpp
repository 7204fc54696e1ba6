/*
 * Builds and clears a list of upgrade rows without keeping a list of its own: the children of the
 * object are the rows. Initialize therefore adds to the children already there, and Dispose takes
 * every child.
 */
#include "economy/UpgradeItemListElement.h"

#include "economy/UpgradeItemElement.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

namespace Game::Scripts::Views::Elements {

void UpgradeItemListElement::Initialize(const std::vector<Models::UpgradeData>& offers) {
  if (UpgradeItemElementPrefab == nullptr) {
    engine::Log::Error("UpgradeItemListElement: no row template is set, so no upgrade rows are shown.");
    return;
  }
  for (const Models::UpgradeData& offer : offers) {
    engine::GameObject* object = UpgradeItemElementPrefab->Instantiate(&GetGameObject());
    if (UpgradeItemElement* row = object->GetComponent<UpgradeItemElement>()) row->SetData(offer);
  }
}

void UpgradeItemListElement::Dispose() {
  for (engine::GameObject* child : GetGameObject().Children()) engine::Object::Destroy(child);
}

UpgradeItemElement* UpgradeItemListElement::Row(int index) const {
  // Counts only the children that stay. With two rows marked for destruction followed by three new
  // ones, index 0 is the third child.
  int at = 0;
  for (engine::GameObject* child : GetGameObject().Children()) {
    if (child->IsDestroyRequested()) continue;
    if (at++ == index) return child->GetComponent<UpgradeItemElement>();
  }
  return nullptr;
}

}  // namespace Game::Scripts::Views::Elements
