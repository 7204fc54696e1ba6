#pragma once

#include <functional>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace Game::Scripts::Views::Elements {

class ButtonElement;

/// Lets a popup set a button's caption, colour and actions at run time. The actions go to the game button
/// on the same object, or to the stock button when there is no game button.
class CustomizableButtonElement : public engine::Component {
 public:
  /// Share of the fill colour's red, green and blue that the border takes.
  static constexpr float kBorderShade = 0.7f;

  /// The caption; authored.
  engine::Ref<engine::ui::Text> ButtonText;
  /// The image that takes the colour; authored.
  engine::Ref<engine::ui::Image> FillImage;
  /// The image that takes the darker border shade; authored.
  engine::Ref<engine::ui::Image> BorderImage;
  /// When set, Color writes are ignored: the button keeps its authored colours.
  bool OverrideColorHandling = false;

  /// Raised with the fill and border colours after a colour was applied.
  engine::EventView<engine::Color, engine::Color> ColorSet() { return colorSet_.View(); }

  /// The game button on this object, looked up on first read and cached; null without one.
  Elements::ButtonElement* ButtonElement();
  /// The stock button on this object, looked up on first read and cached; null without one.
  engine::ui::Button* StockButton();

  /// The caption's text; empty without a caption.
  std::string Text() const;
  /// Sets the caption, then rebuilds the layout around it one physics step later (real time).
  void SetText(const std::string& text);
  /// The fill image's colour; clear without a fill image.
  engine::Color Color() const;
  /// Paints the fill with the colour (opaque) and the border with a darker shade of it.
  void SetColor(const engine::Color& color);

  /// Adds a click action to the game button, or else to the stock button; returns its id for
  /// ClearCustomAction, or 0 (logged) when the object has neither.
  engine::ui::ListenerId AddCustomAction(std::function<void()> action);
  /// Removes an action added by AddCustomAction; nothing when the object has neither button.
  void ClearCustomAction(engine::ui::ListenerId id);

 private:
  engine::Event<engine::Color, engine::Color> colorSet_;
  engine::Ref<Elements::ButtonElement> buttonElement_;
  engine::Ref<engine::ui::Button> stockButton_;
};

}  // namespace Game::Scripts::Views::Elements
