#include "economy/UpgradeMenuItemElement.h"

#include "engine/core/Ref.h"

namespace Game::Scripts::Views::Elements {

void UpgradeMenuItemElement::UpgradeButtonClicked() {
  // Copied: the callback replaces the row's offer while the buy still reads the one it was handed.
  const Models::UpgradeData offer = Data();
  offer.Buy([ref = engine::Ref<UpgradeMenuItemElement>(this)](const Models::UpgradeData& after, bool upgraded) {
    UpgradeMenuItemElement* row = ref.Get();
    if (upgraded && row != nullptr) row->SetData(after);
  });
}

}  // namespace Game::Scripts::Views::Elements
