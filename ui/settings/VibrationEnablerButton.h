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

/// The vibration on/off toggle of the settings dropdown: flips the player's vibration setting and vibrates
/// once when it turns on. The game hides it when it is created.
class VibrationEnablerButton : public SelfDisablerButtonElement {
 public:
  /// The image showing the setting.
  engine::Ref<engine::ui::Image> VibrationImage;
  /// Its picture while vibration is on.
  std::optional<engine::ui::Sprite> VibrationOnSprite;
  /// Its picture while vibration is off.
  std::optional<engine::ui::Sprite> VibrationOffSprite;
  /// How the image follows a picture of another size.
  LayoutElementResizeType ResizeType = LayoutElementResizeType::DoNothing;

  /// Self-disables, flips the setting, shows its picture and vibrates when it is now on.
  void OnClick() override;

 protected:
  void OnCreate() override;
};

}  // namespace Game::Scripts::Views::Elements
