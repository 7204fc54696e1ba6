#pragma once

#include <optional>

#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "ui/buttons/SelfDisablerButtonElement.h"
#include "ui/settings/LayoutElementResizeType.h"

namespace engine::ui {
class Image;
}

namespace Game::Scripts::Views::Elements {

/// The sound on/off toggle of the settings dropdown: flips the player's sound setting. Once the game is
/// initialised it shows the setting, or hides itself when the game has neither sounds nor music. In a game with
/// sounds or music it sets the master listener volume to 1 while the setting is on and 0 while it is off.
class SoundEnablerButton : public SelfDisablerButtonElement {
 public:
  /// The image showing the setting.
  engine::Ref<engine::ui::Image> SoundImage;
  /// Its picture while sound is on.
  std::optional<engine::ui::Sprite> SoundOnSprite;
  /// Its picture while sound is off.
  std::optional<engine::ui::Sprite> SoundOffSprite;
  /// How the image follows a picture of another size.
  LayoutElementResizeType ResizeType = LayoutElementResizeType::DoNothing;

  /// Self-disables, flips the setting, shows its picture and sets the master listener volume to match.
  void OnClick() override;

 protected:
  void OnCreate() override;

 private:
  void ShowSetting();
};

}  // namespace Game::Scripts::Views::Elements
