#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

/// The stock button: a click over it raises OnClick while the button is active, enabled and
/// interactable (its canvas groups included). OnClick's persistent list holds the bindings authored
/// with the screen; AddListener and RemoveAllListeners touch only the listeners added at run time.
class Button : public Selectable, public IPointerClickHandler {
 public:
  /// Raised on each click, persistent bindings first.
  UiEvent<>& OnClick() { return onClick_; }

  void OnPointerClick(const PointerEventData& eventData) override;

 private:
  UiEvent<> onClick_;
};

}  // namespace engine::ui
