#pragma once

#include "core/models/IDifficultyModel.h"

namespace Game::Scripts::Models {

/// Difficulty from the player's level, raised by the wins in the current world once past level 3.
class DefaultDifficultyModel : public BaseDifficultyModel {
 public:
  /// Half the level, plus 5 per win of the current world above level 3, within 0 to 100.
  float Calculate() override;
};

}  // namespace Game::Scripts::Models
