#pragma once

#include <string>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

namespace Game::Scripts::Views::Elements {

class ButtonElement;

/// Keeps its button disabled, with a text naming the required level, until the player reaches that level.
/// It first looks once the root controller is initialised, then on every enable and language change; while
/// locked it follows the player's level and unlocks as soon as the level is reached.
class LevelRequiredButtonBehaviour : public engine::Component {
 public:
  /// Names the required level while locked.
  engine::Ref<engine::ui::Text> RequiredLevelText;
  /// The gated button.
  engine::Ref<ButtonElement> Button;
  /// The term shown while locked; it names the level through the global "Level" parameter.
  std::string LevelRequirementLocalizationPath = "InGameTextsFetch/NewRequirementText";

  /// The player level from which the button works.
  virtual int LevelRequirement() const = 0;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  /// Unlocks when the player's level has reached the requirement; locks and follows the level otherwise.
  virtual void SetButtonView();
  /// Enables the button and hides the text.
  virtual void UnlockButton();
  /// Disables the button and shows the requirement text.
  virtual void LockButton();

  /// The text, or null when it is unassigned or gone.
  engine::ui::Text* Text() const;

 private:
  void OnLevelChanged();

  engine::Subscription languageChanged_;
  engine::Subscription levelChanged_;
  bool initialized_ = false;
};

}  // namespace Game::Scripts::Views::Elements
