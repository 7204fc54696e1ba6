#pragma once

namespace Game::Scripts::Models {

/// How a match ended for the player; Skip is never produced by a match.
enum class MatchResultType { Lose = 0, Win = 1, Skip = 2 };

}  // namespace Game::Scripts::Models
