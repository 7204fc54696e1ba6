/*
 * Edits one string at its end and passes each accepted change to the text component and the
 * listeners. Typing, deleting and a new limit all go through Set, which stores and shows the text
 * before it notifies. The focus flag gates typing and deleting; every way of ending an edit clears
 * it through DeactivateInputField.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

bool StartsCodePoint(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

/// Cuts UTF-8 text after `limit` code points (0: no limit).
void CutToLimit(std::string& text, int limit) {
  if (limit <= 0) return;
  int count = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (!StartsCodePoint(text[i])) continue;
    // With limit 2, "aéb" is cut at byte 3, where its third code point starts.
    if (count == limit) {
      text.resize(i);
      return;
    }
    ++count;
  }
}

}  // namespace

void InputField::Set(std::string text, bool notify) {
  // Cut before comparing, so typing into a full field changes nothing and raises no event.
  CutToLimit(text, characterLimit_);
  if (text == text_) return;
  text_ = std::move(text);
  ShowText();
  if (notify) onValueChanged_.Invoke(text_);
}

void InputField::SetCharacterLimit(int limit) {
  characterLimit_ = std::max(0, limit);
  Set(text_, true);
}

Text* InputField::TextComponent() const { return textComponent_.Get(); }

void InputField::SetTextComponent(Text* text) {
  textComponent_ = text;
  ShowText();
}

void InputField::ShowText() {
  if (Text* shown = textComponent_.Get()) shown->SetText(text_);
}

void InputField::ActivateInputField() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  focused_ = true;
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the event, so a listener that ends editing again raises no second one.
  focused_ = false;
  onEndEdit_.Invoke(text_);
}

void InputField::AppendText(std::string_view typed) {
  if (!focused_ || typed.empty()) return;
  std::string text = text_;
  text.append(typed);
  SetText(std::move(text));
}

void InputField::Backspace() {
  if (!focused_ || text_.empty()) return;
  std::string text = text_;
  size_t end = text.size() - 1;
  while (end > 0 && !StartsCodePoint(text[end])) --end;
  text.resize(end);
  SetText(std::move(text));
}

void InputField::OnSelect() {
  Selectable::OnSelect();
  ActivateInputField();
}

void InputField::OnDeselect() {
  DeactivateInputField();
  Selectable::OnDeselect();
}

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

}  // namespace engine::ui
