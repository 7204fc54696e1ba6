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
/// initialised it shows the setting, or hides itself when the game has neither sounds nor music.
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

  /// Self-disables, flips the setting and shows its picture.
  void OnClick() override;

 protected:
  void OnCreate() override;

 private:
  void ShowSetting();
};

}  // namespace Game::Scripts::Views::Elements
