/*
 * A plain tile that mirrors its item's state in up to two images and a tint. Selected and
 * UpdateView work from the base tile's fields and skip an unset image, while the five container
 * toggles only log an error.
 */
#include "economy/CustomizationElement.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace Game::Scripts::Views::Elements {
namespace {

void Unsupported(const char* view) {
  engine::Log::Error(std::string("CustomizationElement: the plain tile has no ") + view + " view.");
}

}  // namespace

void CustomizationElement::Selected(bool selected) {
  if (engine::ui::Image* frame = SelectedImage.Get()) frame->SetEnabled(selected);
  IsSelected = selected;
}

// Ownership decides the tint for both requirement types, the lock only for Level: an unowned Coin
// item is grey without a lock. Call it after Unlocked or RequirementType changes.
void CustomizationElement::UpdateView() {
  constexpr float kGrey = 100.0f / 255.0f;
  if (engine::ui::Image* picture = ItemImage.Get())
    picture->SetColor(Unlocked ? engine::Color::White() : engine::Color{kGrey, kGrey, kGrey, 1.0f});
  if (engine::ui::Image* lock = LockImage.Get())
    lock->GetGameObject().SetActive(!Unlocked && RequirementType == Models::RequirementType::Level);
}

void CustomizationElement::ToggleSelectedContainer(bool) { Unsupported("selected"); }
void CustomizationElement::ToggleEquippedIconObject(bool) { Unsupported("equipped"); }
void CustomizationElement::ToggleEquipContainer(bool) { Unsupported("equip"); }
void CustomizationElement::ToggleLockContainer(bool) { Unsupported("lock"); }
void CustomizationElement::ToggleBuyContainer(bool) { Unsupported("buy"); }

}  // namespace Game::Scripts::Views::Elements
