#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "ui/buttons/LevelRequiredButtonBehaviour.h"

namespace engine::ui {
class Image;
}

namespace Game::Scripts::Views::Elements {

/// The level gate of the leaderboard entry: from the leaderboard level on; unlocked it shows the league text.
/// While locked its image moves aside to make room for the requirement text.
class LevelRequiredLeaderboardButton : public LevelRequiredButtonBehaviour {
 public:
  /// The button's image, moved while locked.
  engine::Ref<engine::ui::Image> ButtonImage;
  /// How far the image moves (local x, y) while locked.
  glm::vec2 ImagePositionChangeAmount{0.0f, 0.0f};
  /// The term shown once unlocked.
  std::string LeaderboardLocalizationPath = "LeagueTexts/LeagueText";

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
