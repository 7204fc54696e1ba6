#pragma once

#include <string>
#include <string_view>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class InputField;
class Text;
}  // namespace engine::ui

namespace Game::Scripts::Views::Elements {

/// The player-name field: shows the saved name in capitals, keeps its placeholder on the saved name, and
/// saves an edited name once it is cleaned (spaces trimmed, control characters dropped) and at least
/// kMinLength characters long. Names are only ever shown as plain text.
class PlayerNameElement : public engine::Component {
 public:
  /// Fewest characters a saved name has.
  static constexpr int kMinLength = 2;
  /// Most characters the field holds: the length of the names the game generates.
  static constexpr int kMaxLength = 14;

  /// The field the player edits; its end of editing calls SavePlayerName (authored).
  engine::Ref<engine::ui::InputField> PlayerName;
  /// Shown while the field is empty.
  engine::Ref<engine::ui::Text> PlaceholderText;

  /// The name trimmed at both ends and without control characters (UTF-8 in and out).
  static std::string CleanName(std::string_view name);

  /// Puts the name, trimmed and in capitals, into the field and its text.
  void GetPlayerName(const std::string& name);
  /// Saves the field's cleaned text as the player's name; a name shorter than kMinLength is not saved and
  /// the field shows the saved name again.
  void SavePlayerName(const std::string& name);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void ShowSavedNameAsPlaceholder();

  engine::Subscription nameChanged_;
};

}  // namespace Game::Scripts::Views::Elements
