/*
 * Sets a button's caption and colours and routes click actions to whichever button component the
 * object carries. The game button is tried first and the stock button second, both when adding and
 * when removing an action. The caption and image references may be empty, and each method handles
 * that itself. Layout work after a text change is deferred, while colours apply at once.
 */
#include "ui/buttons/CustomizableButtonElement.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/coroutine/CoroutineController.h"
#include "ui/buttons/ButtonElement.h"

namespace Game::Scripts::Views::Elements {

using Qelvane::Plugins::QelCoroutine::CoroutineController;

ButtonElement* CustomizableButtonElement::ButtonElement() {
  // Only a found button stays cached: a null result is looked up again on the next call. The type
  // is written with Elements:: because this method hides its name here.
  if (buttonElement_.Get() == nullptr) buttonElement_ = GetComponent<Elements::ButtonElement>();
  return buttonElement_.Get();
}

engine::ui::Button* CustomizableButtonElement::StockButton() {
  if (stockButton_.Get() == nullptr) stockButton_ = GetComponent<engine::ui::Button>();
  return stockButton_.Get();
}

std::string CustomizableButtonElement::Text() const {
  const engine::ui::Text* text = ButtonText.Get();
  return text != nullptr ? text->GetText() : std::string();
}

void CustomizableButtonElement::SetText(const std::string& text) {
  engine::ui::Text* caption = ButtonText.Get();
  if (caption == nullptr) {
    engine::Log::Error(GetGameObject().Name() + " has no caption to show \"" + text + "\".");
    return;
  }
  caption->SetText(text);
  // The caption's size is known only after the text is laid out, so its parent is rebuilt a step later.
  engine::Ref<engine::ui::Text> captionRef = ButtonText;
  // The callback captures a reference rather than a pointer, since the caption may be gone when it
  // runs.
  CoroutineController::DoAfterFixedUpdate(
      GetHandle(),
      [captionRef] {
        engine::ui::Text* laidOut = captionRef.Get();
        if (laidOut == nullptr) return;
        if (engine::ui::RectTransform* parent = engine::ui::RectTransform::Of(laidOut->GetGameObject()).ParentRect())
          engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*parent);
      },
      std::nullopt, true);
}

engine::Color CustomizableButtonElement::Color() const {
  const engine::ui::Image* fill = FillImage.Get();
  return fill != nullptr ? fill->GetColor() : engine::Color::Clear();
}

void CustomizableButtonElement::SetColor(const engine::Color& color) {
  if (OverrideColorHandling) return;
  engine::ui::Image* fill = FillImage.Get();
  engine::ui::Image* border = BorderImage.Get();
  if (fill != nullptr) fill->SetColor({color.r, color.g, color.b, 1.0f});
  // The input's alpha is ignored. For example, (1.0, 0.5, 0.2) paints the border (0.7, 0.35,
  // 0.14), both images opaque.
  if (border != nullptr)
    border->SetColor({color.r * kBorderShade, color.g * kBorderShade, color.b * kBorderShade, 1.0f});
  // Listeners receive both colours, so nothing is raised when either image is missing, even though
  // the other was painted.
  if (colorSet_.HasHandlers() && fill != nullptr && border != nullptr) colorSet_.Raise(fill->GetColor(), border->GetColor());
}

engine::ui::ListenerId CustomizableButtonElement::AddCustomAction(std::function<void()> action) {
  if (Elements::ButtonElement* button = ButtonElement()) return button->CustomAction.AddListener(std::move(action));
  if (engine::ui::Button* stock = StockButton()) return stock->OnClick().AddListener(std::move(action));
  engine::Log::Error(GetGameObject().Name() + " does not have any Button component on it.");
  return 0;
}

// An id means something only to the list that issued it, so the choice of button must follow the
// same order as in AddCustomAction.
void CustomizableButtonElement::ClearCustomAction(engine::ui::ListenerId id) {
  if (Elements::ButtonElement* button = ButtonElement()) {
    button->CustomAction.RemoveListener(id);
  } else if (engine::ui::Button* stock = StockButton()) {
    stock->OnClick().RemoveListener(id);
  }
}

}  // namespace Game::Scripts::Views::Elements
