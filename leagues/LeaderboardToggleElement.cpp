/*
 * Repaints a tab from its toggle's current state on each press, then raises one event shared by
 * all tabs, with the pressed tab as sender.
 */
#include "leagues/LeaderboardToggleElement.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace Game::Scripts::Views::Elements {

void LeaderboardToggleElement::OnStart() {
  if (const engine::ui::Text* text = ActiveText.Get()) textColor_ = text->GetColor();
}

void LeaderboardToggleElement::ToggleClicked() {
  const engine::ui::Toggle* toggle = Toggle.Get();
  const bool on = toggle != nullptr && toggle->IsOn();
  if (engine::GameObject* background = ActiveBackground.Get()) background->SetActive(on);
  if (engine::ui::Text* text = ActiveText.Get()) {
    // Only alpha changes, to 1 or 0.5; the other channels come from the colour OnStart kept, white
    // before that.
    text->SetColor({textColor_.r, textColor_.g, textColor_.b, on ? 1.0f : 0.5f});
    text->SetFontSize(on ? kOnFontSize : kOffFontSize);
  }
  clicked_.Raise(*this, on);
}

}  // namespace Game::Scripts::Views::Elements
