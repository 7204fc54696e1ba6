#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/base/Color.h"

namespace Game::Scripts::Models {

/// One button of the general information popup: its caption, its colour and what a click runs.
struct CustomizableButtonParams {
  /// Takes the caption, the colour and the click action, in that order.
  CustomizableButtonParams(std::string text, engine::Color color, std::function<void()> action)
      : Text(std::move(text)), Color(color), Action(std::move(action)) {}

  /// The button's caption.
  std::string Text;
  /// The button's fill colour; its border is a darker shade of it.
  engine::Color Color;
  /// Run on every click; an action that should dismiss the popup closes it through the popup manager.
  std::function<void()> Action;
};

}  // namespace Game::Scripts::Models
