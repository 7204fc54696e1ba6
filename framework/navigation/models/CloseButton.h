#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace Qelvane::Plugins::QelNavigation::Models {

/// Shows or hides a screen's close button with its elements; a shown button calls the view's handler once
/// per click, however often it is shown.
template <class View>
void SetCloseButtonVisibility(const engine::Ref<engine::ui::Button>& closeButton,
                              const std::vector<engine::Ref<engine::GameObject>>& elements, bool visible, View* view,
                              void (View::*onClick)()) {
  engine::ui::Button* button = closeButton.Get();
  if (button == nullptr) return;
  for (const engine::Ref<engine::GameObject>& element : elements)
    if (engine::GameObject* object = element.Get()) object->SetActive(visible);
  button->GetGameObject().SetActive(visible);
  button->OnClick().RemoveListener(view, onClick);
  if (visible) button->OnClick().AddListener(view, onClick);
}

/// Whether a click on the close button should close the screen: the button exists and is shown.
inline bool CloseButtonShown(const engine::Ref<engine::ui::Button>& closeButton) {
  const engine::ui::Button* button = closeButton.Get();
  return button != nullptr && button->GetGameObject().ActiveSelf();
}

}  // namespace Qelvane::Plugins::QelNavigation::Models
