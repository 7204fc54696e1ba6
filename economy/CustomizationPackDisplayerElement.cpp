#include "economy/CustomizationPackDisplayerElement.h"

#include <utility>

#include "core/models/PlayerData.h"
#include "framework/utility/ObservableList.h"

namespace Game::Scripts::Views::Elements {

void CustomizationPackDisplayerElement::Initialize(Models::VipPackData pack) { pack_ = std::move(pack); }

void CustomizationPackDisplayerElement::OnPreviewButtonClicked() { previewPack_.Raise(pack_); }

void CustomizationPackDisplayerElement::OnUseButtonClicked() {
  if (!Models::PlayerData::UnlockedPacks().Contains(pack_.PackId)) return;
  equipped_.Raise(pack_);
}

}  // namespace Game::Scripts::Views::Elements
