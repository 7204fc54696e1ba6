#pragma once

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Text;

/// A one-line text the player edits. Pressing it selects it and starts editing; typed text arrives
/// through AppendText and Backspace (the window forwards its keyboard to the selected field); the edit
/// ends when the field loses the selection (a press elsewhere), on Submit, or when it is disabled, and
/// then OnEndEdit is raised with the text.
class InputField : public Selectable {
 public:
  /// UTF-8 text, never longer than the character limit.
  const std::string& GetText() const { return text_; }
  /// Sets the text (cut to the limit); raises OnValueChanged when it changes.
  void SetText(std::string text) { Set(std::move(text), true); }
  void SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }
  /// Most characters (code points) the text may hold; 0, the default, is no limit. A lower limit cuts the
  /// text at once.
  int CharacterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit);
  /// The text component that shows the text, or null.
  Text* TextComponent() const;
  void SetTextComponent(Text* text);

  /// Whether the player is editing it.
  bool IsFocused() const { return focused_; }
  /// Starts editing.
  void ActivateInputField();
  /// Ends editing, raising OnEndEdit when it was being edited.
  void DeactivateInputField();
  /// Typed characters, added at the end while editing; what goes past the limit is dropped.
  void AppendText(std::string_view typed);
  /// Removes the last character while editing.
  void Backspace();
  /// The player confirmed the text: ends editing.
  void Submit() { DeactivateInputField(); }

  /// Raised with the new text whenever it changes.
  UiEvent<const std::string&>& OnValueChanged() { return onValueChanged_; }
  /// Raised with the text when editing ends.
  UiEvent<const std::string&>& OnEndEdit() { return onEndEdit_; }

  void OnSelect() override;
  void OnDeselect() override;

 protected:
  void OnDisable() override;

 private:
  void Set(std::string text, bool notify);
  void ShowText();

  std::string text_;
  int characterLimit_ = 0;
  bool focused_ = false;
  Ref<Text> textComponent_;
  UiEvent<const std::string&> onValueChanged_;
  UiEvent<const std::string&> onEndEdit_;
};

}  // namespace engine::ui
