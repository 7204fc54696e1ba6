#pragma once

namespace Game::Scripts::Models {

/// Where a match stands: Playing from kick-off until the first stage clear, Goal after it, Over once ended.
enum class GameState { Playing = 0, Over = 1, Goal = 2 };

}  // namespace Game::Scripts::Models
