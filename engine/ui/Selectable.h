#pragma once

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace engine::ui {

/// Base of the controls (button, toggle, slider, input field): whether it may be used, and the pointer
/// state a renderer shows (pressed, highlighted, selected). It takes the pointer's press, so a press on a
/// control's label goes to the control; an interactable control becomes the selected object when pressed.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  /// The look of a control at a moment.
  enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

  /// The control's own flag; true by default.
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  /// Whether it may be used now: its own flag and every canvas group above it allow it.
  bool IsInteractable() const;
  /// Whether the pointer is down on it.
  bool IsPressed() const { return pointerDown_ && pointerInside_; }
  SelectionState CurrentSelectionState() const;
  /// Makes it the event system's selected object.
  void Select();

  void OnPointerDown(const PointerEventData& eventData) override;
  void OnPointerUp(const PointerEventData& eventData) override;
  void OnPointerEnter(const PointerEventData& eventData) override;
  void OnPointerExit(const PointerEventData& eventData) override;
  void OnSelect() override;
  void OnDeselect() override;

 protected:
  Selectable() = default;
  void OnDisable() override;

 private:
  bool interactable_ = true;
  bool pointerDown_ = false;
  bool pointerInside_ = false;
  bool selected_ = false;
};

}  // namespace engine::ui
