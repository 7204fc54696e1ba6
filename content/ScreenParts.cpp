#include "content/ScreenParts.h"

#include "engine/core/GameObject.h"
#include "engine/localization/LocalizedText.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "ui/buttons/ButtonElement.h"

namespace Game::Zintar::Content::ScreenParts {

using engine::GameObject;
using engine::ui::RectTransform;
using engine::ui::Vector2;

GameObject& ScreenRoot(GameObject& root) {
  RectTransform& rect = RectTransform::Of(root);
  rect.SetAnchorMin({0.0f, 0.0f});
  rect.SetAnchorMax({1.0f, 1.0f});
  rect.SetSizeDelta({0.0f, 0.0f});
  root.SetActive(false);
  return root;
}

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

::Game::Scripts::Views::Elements::ButtonElement& CaptionButton(GameObject& object, engine::Color color,
                                                               const std::string& captionTerm, int fontSize) {
  Paint(object, color).SetRaycastTarget(true);
  auto* shadow = object.AddComponent<engine::ui::Shadow>();
  shadow->SetEffectColor({0.0f, 0.0f, 0.0f, 0.45f});
  shadow->SetEffectDistance({0.0f, -8.0f});
  auto* button = object.AddComponent<::Game::Scripts::Views::Elements::ButtonElement>();
  button->SetContainer(&object);
  TermText(Cover(object, "Caption"), fontSize, captionTerm);
  return *button;
}

}  // namespace Game::Zintar::Content::ScreenParts
