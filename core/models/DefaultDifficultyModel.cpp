#include "core/models/DefaultDifficultyModel.h"

#include <algorithm>

#include "core/models/PlayerData.h"

namespace Game::Scripts::Models {

float DefaultDifficultyModel::Calculate() {
  const int level = PlayerData::Level();
  float difficulty = std::clamp(0.5f * static_cast<float>(level), 0.0f, 100.0f);
  const int wins = PlayerData::WinCountAtCurrentWorld();
  // Adding 5 per win and clamping each time is the same as clamping once: every step only goes up.
  if (level > 3 && wins > 0) difficulty = std::min(100.0f, difficulty + 5.0f * static_cast<float>(wins));
  return difficulty;
}

}  // namespace Game::Scripts::Models
