#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/ui/Rect.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
namespace Game::Scripts::Views::Elements {
class ButtonElement;
}

namespace Game::Zintar::Content {

/// The pieces the game's full-screen panels are built from. Sizes and positions are in canvas units of the
/// screens' canvas (a 1080 × 1920 portrait reference matched half by width and half by height, so a 1280 × 720
/// landscape screen spans 1920 × 1080 units).
namespace ScreenParts {

/// The green of the buttons that lead on, and the white of their captions.
inline constexpr engine::Color kGoColor{0.2f, 0.72f, 0.29f, 1.0f};
/// The blue of the buttons that lead back or aside.
inline constexpr engine::Color kAsideColor{0.2f, 0.45f, 0.85f, 1.0f};
/// The dark glass behind counters and bars, so they read over any scene.
inline constexpr engine::Color kGlassColor{0.05f, 0.08f, 0.16f, 0.72f};
/// The deep blue of a popup's window, and the red of its close button.
inline constexpr engine::Color kWindowColor{0.09f, 0.16f, 0.3f, 0.96f};
inline constexpr engine::Color kCloseColor{0.85f, 0.24f, 0.2f, 1.0f};

/// Makes root cover its manager's rectangle, inactive until opened.
engine::GameObject& ScreenRoot(engine::GameObject& root);
/// A child pinned to a point of its parent (0 to 1 across and up) at position from that point, with the size.
engine::GameObject& Pinned(engine::GameObject& parent, const std::string& name, engine::ui::Vector2 anchor,
                           engine::ui::Vector2 position, engine::ui::Vector2 size);
/// A child centred at position from the parent's centre, with the size.
engine::GameObject& Centred(engine::GameObject& parent, const std::string& name, engine::ui::Vector2 position,
                            engine::ui::Vector2 size);
/// A child that covers its parent.
engine::GameObject& Cover(engine::GameObject& parent, const std::string& name);
/// An image of the colour on the object; it takes no touches unless a button sits on it.
engine::ui::Image& Paint(engine::GameObject& object, engine::Color color);
/// A centred, unwrapped white text of the size on the object, showing the term in the current language.
engine::ui::Text& TermText(engine::GameObject& object, int fontSize, const std::string& term);
/// A plain white text of the size on the object.
engine::ui::Text& PlainText(engine::GameObject& object, int fontSize);
/// A game button on the object: a coloured plate with a drop shadow and a caption term, shown and hidden by the
/// button itself.
::Game::Scripts::Views::Elements::ButtonElement& CaptionButton(engine::GameObject& object, engine::Color color,
                                                               const std::string& captionTerm, int fontSize);
/// The same button with a plain 44-point caption that the screen writes itself, handed back through caption.
::Game::Scripts::Views::Elements::ButtonElement& PlainCaptionButton(engine::GameObject& object, engine::Color color,
                                                                    engine::ui::Text** caption);
/// A popup's window of the size, centred on the popup's root.
engine::GameObject& PopupWindow(engine::GameObject& root, engine::ui::Vector2 size);
/// A red button with a cross in the upper-right corner of a window of the size.
engine::ui::Button& CloseButton(engine::GameObject& window, engine::ui::Vector2 windowSize);
/// The shop entry pinned to a point of the parent; hidden until the shop is ready, then it opens "PremiumShopPopup".
engine::GameObject& PremiumShopButton(engine::GameObject& parent, engine::ui::Vector2 anchor,
                                      engine::ui::Vector2 position);

}  // namespace ScreenParts
}  // namespace Game::Zintar::Content
