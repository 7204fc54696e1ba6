#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Game::Scripts::Views {

// Authored references may be left empty or outlive what they point at; the screens skip those quietly.

/// Shows or hides the object, when there is one.
inline void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* target = object.Get()) target->SetActive(shown);
}

/// Writes the text, when there is one.
inline void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
  if (engine::ui::Text* target = text.Get()) target->SetText(value);
}

}  // namespace Game::Scripts::Views
