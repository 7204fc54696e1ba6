/*
 * Tracks pointer and selection flags for a control and derives one visual state from them on
 * request. The handlers merely record what happened; CurrentSelectionState ranks the flags when
 * asked, so a change in interactability shows without any event.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(GetGameObject()); }

Selectable::SelectionState Selectable::CurrentSelectionState() const {
  // The order is the priority: a control both selected and under the pointer reports Selected.
  if (!IsInteractable()) return SelectionState::Disabled;
  if (IsPressed()) return SelectionState::Pressed;
  if (selected_) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::Select() {
  // selected_ is not touched here; it follows from OnSelect and OnDeselect.
  if (EventSystem* events = EventSystem::Current()) events->SetSelectedGameObject(&GetGameObject());
}

void Selectable::OnPointerDown(const PointerEventData&) {
  if (IsInteractable()) Select();
  pointerDown_ = true;
}

void Selectable::OnPointerUp(const PointerEventData&) { pointerDown_ = false; }

void Selectable::OnPointerEnter(const PointerEventData&) { pointerInside_ = true; }

void Selectable::OnPointerExit(const PointerEventData&) { pointerInside_ = false; }

void Selectable::OnSelect() { selected_ = true; }

void Selectable::OnDeselect() { selected_ = false; }

void Selectable::OnDisable() {
  Component::OnDisable();
  // Clears the pointer flags so that a control disabled under the pointer does not come back
  // pressed or highlighted.
  pointerDown_ = false;
  pointerInside_ = false;
}

}  // namespace engine::ui
