#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "ui/buttons/LevelRequiredButtonBehaviour.h"

namespace engine::ui {
class Image;
}

namespace Game::Scripts::Views::Elements {

/// The level gate of the upgrade entry: from the remote upgrade level on; unlocked it shows the upgrade text in
/// upper case. While locked its image moves aside to make room for the requirement text.
class LevelRequiredUpgradeButton : public LevelRequiredButtonBehaviour {
 public:
  /// The button's image, moved while locked.
  engine::Ref<engine::ui::Image> ButtonImage;
  /// How far the image moves (local x, y) while locked.
  glm::vec2 ImagePositionChangeAmount{0.0f, 0.0f};
  /// The term shown once unlocked.
  std::string UpgradeLocalizationPath = "Upgrades/UpgradeButon";

  int LevelRequirement() const override;

 protected:
  void OnCreate() override;
  void LockButton() override;
  void UnlockButton() override;

 private:
  /// Puts the image at its recorded position plus offset, at local z 0.
  void PlaceImage(glm::vec2 offset);

  glm::vec2 buttonImageDefaultPosition_{0.0f, 0.0f};
};

}  // namespace Game::Scripts::Views::Elements
