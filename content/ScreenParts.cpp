/*
 * Turns bare game objects into the rectangles, images, texts and buttons of the screens. The
 * placing functions create a child and set its anchors, the painting functions add a component to
 * an object they are given, and the button functions combine the two. Images and texts start out
 * ignoring touches and a button's plate turns them back on for itself, so a tap on a caption
 * reaches the plate below it.
 */
#include "content/ScreenParts.h"

#include "engine/core/GameObject.h"
#include "engine/localization/LocalizedText.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/Button.h"
#include "ui/buttons/ButtonElement.h"
#include "ui/buttons/PremiumShopParameterGetter.h"
#include "ui/buttons/PremiumShopRouterButtonBehaviour.h"
#include "ui/buttons/ViewTriggerButton.h"

namespace Game::Zintar::Content::ScreenParts {

using engine::GameObject;
using engine::ui::RectTransform;
using engine::ui::Vector2;

// With the anchors in opposite corners, the size delta is the difference from the parent's size,
// so zero keeps the two equal at any canvas size. A view added to the returned object lands on one
// that is already inactive.
GameObject& ScreenRoot(GameObject& root) {
  RectTransform& rect = RectTransform::Of(root);
  rect.SetAnchorMin({0.0f, 0.0f});
  rect.SetAnchorMax({1.0f, 1.0f});
  rect.SetSizeDelta({0.0f, 0.0f});
  root.SetActive(false);
  return root;
}

// Both anchors sit on the same point, so the size delta is the child's full size, and a resized
// parent moves the child without stretching it.
GameObject& Pinned(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size) {
  GameObject& child = *GameObject::Create(name, &parent);
  RectTransform& rect = RectTransform::Of(child);
  rect.SetAnchorMin(anchor);
  rect.SetAnchorMax(anchor);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return child;
}

GameObject& Centred(GameObject& parent, const std::string& name, Vector2 position, Vector2 size) {
  return Pinned(parent, name, {0.5f, 0.5f}, position, size);
}

// Stretches like ScreenRoot but leaves the child active; captions use it so that their middle is
// the middle of the plate.
GameObject& Cover(GameObject& parent, const std::string& name) {
  GameObject& child = *GameObject::Create(name, &parent);
  RectTransform& rect = RectTransform::Of(child);
  rect.SetAnchorMin({0.0f, 0.0f});
  rect.SetAnchorMax({1.0f, 1.0f});
  rect.SetSizeDelta({0.0f, 0.0f});
  return child;
}

engine::ui::Image& Paint(GameObject& object, engine::Color color) {
  auto* image = object.AddComponent<engine::ui::Image>();
  image->SetColor(color);
  image->SetRaycastTarget(false);
  return *image;
}

// Overflow both ways keeps a long translation whole even where it is wider than the rectangle,
// which then only serves to centre it.
engine::ui::Text& PlainText(GameObject& object, int fontSize) {
  auto* text = object.AddComponent<engine::ui::Text>();
  text->SetFontSize(fontSize);
  text->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
  text->SetHorizontalOverflow(engine::ui::HorizontalWrapMode::Overflow);
  text->SetVerticalOverflow(engine::ui::VerticalWrapMode::Overflow);
  text->SetRaycastTarget(false);
  return *text;
}

engine::ui::Text& TermText(GameObject& object, int fontSize, const std::string& term) {
  engine::ui::Text& text = PlainText(object, fontSize);
  object.AddComponent<engine::LocalizedText>(term);
  return text;
}

namespace {

/// A coloured plate with a drop shadow and the game button that shows and hides it.
::Game::Scripts::Views::Elements::ButtonElement& ButtonPlate(GameObject& object, engine::Color color) {
  Paint(object, color).SetRaycastTarget(true);
  auto* shadow = object.AddComponent<engine::ui::Shadow>();
  shadow->SetEffectColor({0.0f, 0.0f, 0.0f, 0.45f});
  shadow->SetEffectDistance({0.0f, -8.0f});
  auto* button = object.AddComponent<::Game::Scripts::Views::Elements::ButtonElement>();
  // The container is the plate's own object, so hiding it takes the shadow and the caption child
  // along.
  button->SetContainer(&object);
  return *button;
}

}  // namespace

::Game::Scripts::Views::Elements::ButtonElement& CaptionButton(GameObject& object, engine::Color color,
                                                               const std::string& captionTerm, int fontSize) {
  auto& button = ButtonPlate(object, color);
  TermText(Cover(object, "Caption"), fontSize, captionTerm);
  return button;
}

::Game::Scripts::Views::Elements::ButtonElement& PlainCaptionButton(GameObject& object, engine::Color color,
                                                                    engine::ui::Text** caption) {
  // The pointer is written without a check, so the caller must pass the address of a real
  // variable.
  auto& button = ButtonPlate(object, color);
  *caption = &PlainText(Cover(object, "Caption"), 44);
  return button;
}

GameObject& PopupWindow(GameObject& root, Vector2 size) {
  GameObject& window = Centred(root, "Window", {0.0f, 0.0f}, size);
  Paint(window, kWindowColor);
  return window;
}

// Half the window less half the button puts it flush in the corner: a 900 × 1000 window gives a
// centre of (410, 460), with the button's edges at 450 and 500. The tap's action is left to the
// caller.
engine::ui::Button& CloseButton(GameObject& window, Vector2 windowSize) {
  constexpr Vector2 kCloseSize{80.0f, 80.0f};
  GameObject& close = Centred(window, "CloseButton",
                              {windowSize.x / 2.0f - kCloseSize.x / 2.0f, windowSize.y / 2.0f - kCloseSize.y / 2.0f},
                              kCloseSize);
  Paint(close, kCloseColor).SetRaycastTarget(true);
  PlainText(Cover(close, "Cross"), 44).SetText("X");
  return *close.AddComponent<engine::ui::Button>();
}

GameObject& PremiumShopButton(GameObject& parent, Vector2 anchor, Vector2 position) {
  namespace elements = ::Game::Scripts::Views::Elements;
  GameObject& object = Pinned(parent, "PremiumShopButton", anchor, position, {180.0f, 84.0f});
  // Stays inactive until the end, so that the router does not become active before it has its
  // Button and Trigger.
  object.SetActive(false);
  Paint(object, {0.95f, 0.62f, 0.1f, 1.0f}).SetRaycastTarget(true);
  TermText(Cover(object, "Caption"), 34, "MainMenu/Shop");
  auto* stock = object.AddComponent<engine::ui::Button>();
  auto* trigger = object.AddComponent<elements::ViewTriggerButton>();
  trigger->ContentType = "PremiumShopPopup";
  trigger->ViewType = elements::ViewType::Popup;
  // The listener holds a Ref and asks it on each tap, so a tap after the trigger is gone does
  // nothing.
  stock->OnClick().AddPersistentListener(trigger, "Trigger", [ref = engine::Ref<elements::ViewTriggerButton>(trigger)] {
    if (elements::ViewTriggerButton* shop = ref.Get()) shop->Trigger();
  });
  // Fresh parameters on every tap: the offer disappears once its pack is owned.
  object.AddComponent<elements::PremiumShopParameterGetter>();
  auto* router = object.AddComponent<elements::PremiumShopRouterButtonBehaviour>();
  router->Button = stock;
  router->Trigger = trigger;
  object.SetActive(true);
  return object;
}

}  // namespace Game::Zintar::Content::ScreenParts
