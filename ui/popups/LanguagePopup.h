#pragma once

#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "framework/navigation/models/PopupView.h"

namespace engine {
class GameObject;
class Template;
}  // namespace engine
namespace engine::ui {
class Image;
}

namespace Game::Scripts::Views {

/// The "LanguagePopup": one flag button per language; a press switches the game's language to the flag's
/// language and closes the popup. A flag picture's name is its language code. The buttons are built once, when
/// the popup is first activated, and kept; the ticked entry follows the current language.
class LanguagePopup final : public Qelvane::Plugins::QelNavigation::Models::PopupView {
 public:
  /// Template of one entry: its root's image is the background, its first child the button (with the flag
  /// image), its second child the tick image. Must outlive the popup.
  const engine::Template* LanguageButtonNewPrefab = nullptr;
  /// The flag pictures, one per language, in the order the entries are built.
  std::vector<engine::ui::Sprite> FlagPictures;
  /// Shown while the popup is open.
  engine::Ref<engine::GameObject> CloseButtonShadowObject;
  /// Parent of the entries.
  engine::Ref<engine::GameObject> LanguageContents;
  /// Background of the entry of the current language.
  std::optional<engine::ui::Sprite> SelectedSpriteBG;
  /// Background of every other entry.
  std::optional<engine::ui::Sprite> DefaultSpriteBG;

  /// Switches to the flag's language, ticks exactly the entries of that flag and closes the popup.
  void SelectLanguage(const engine::ui::Sprite& flag);

  /// The base report, then the close button's shadow shows.
  void OnOpened() override;
  /// The base close, then the close button's shadow hides.
  void Close() override;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  void PopulateLanguages();
  void FindInitialLanguage();
  void DeSelectOthers(const engine::ui::Sprite& flag);
  void ShowEntry(size_t index, bool selected);

  std::vector<engine::Ref<engine::ui::Image>> backgrounds_;
  std::vector<engine::Ref<engine::ui::Image>> checkmarks_;
  std::vector<engine::ui::Sprite> sprites_;
};

}  // namespace Game::Scripts::Views
