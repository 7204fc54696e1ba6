#pragma once

#include <string>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine::ui {
class Image;
class Text;
}

namespace Game::Scripts::Views::Elements {

class ButtonElement;

/// Keeps its button disabled, with a text naming the required level, until the player reaches that level.
/// It first looks once the root controller is initialised, then on every enable and language change; while
/// locked it follows the player's level and unlocks as soon as the level is reached. A button image, when set,
/// moves aside while locked to make room for the text.
class LevelRequiredButtonBehaviour : public engine::Component {
 public:
  /// Names the required level while locked.
  engine::Ref<engine::ui::Text> RequiredLevelText;
  /// The gated button.
  engine::Ref<ButtonElement> Button;
  /// The term shown while locked; it names the level through the global "Level" parameter.
  std::string LevelRequirementLocalizationPath = "InGameTextsFetch/NewRequirementText";
  /// The button's image, moved while locked; none leaves the layout alone.
  engine::Ref<engine::ui::Image> ButtonImage;
  /// How far the image moves (local x, y) while locked.
  glm::vec2 ImagePositionChangeAmount{0.0f, 0.0f};

  /// The player level from which the button works.
  virtual int LevelRequirement() const = 0;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  /// Unlocks when the player's level has reached the requirement; locks and follows the level otherwise.
  virtual void SetButtonView();
  /// Enables the button, hides the text and puts the image back.
  virtual void UnlockButton();
  /// Disables the button, shows the requirement text and moves the image aside.
  virtual void LockButton();

  /// The text, or null when it is unassigned or gone.
  engine::ui::Text* Text() const;

 private:
  void OnLevelChanged();
  /// Puts the image at its recorded position plus offset, at local z 0.
  void PlaceImage(glm::vec2 offset);

  engine::Subscription languageChanged_;
  engine::Subscription levelChanged_;
  bool initialized_ = false;
  glm::vec2 buttonImageDefaultPosition_{0.0f, 0.0f};
};

}  // namespace Game::Scripts::Views::Elements
