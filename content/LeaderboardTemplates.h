#pragma once

#include "engine/ui/Rect.h"

namespace engine {
class GameObject;
class Template;
}  // namespace engine
namespace Game::Scripts::Views::Elements {
class LeaderboardProgressElement;
class LeaderboardScrollerElement;
}

namespace Game::Zintar::Content {

/// Width and height of a league table row, in canvas units of the screens' canvas.
inline constexpr engine::ui::Vector2 kLeaderboardRowSize{900.0f, 90.0f};
/// Canvas units between two rows of a league table.
inline constexpr float kLeaderboardRowSpacing = 8.0f;

/// A row of a league table: rank, flag, jersey, name, the rank's reward and the score on a white (or, for the
/// player, green) plate.
const engine::Template& LeaderboardCellTemplate();
/// The promotion or relegation line of a League table.
const engine::Template& LeaderboardZoneCellTemplate();
/// A league table centred at position in the parent, of the size: a masked scroll area with its recycling list and
/// the list's data source, which makes its rows from the two templates above.
::Game::Scripts::Views::Elements::LeaderboardScrollerElement& PlaceLeaderboardTable(engine::GameObject& parent,
                                                                                  engine::ui::Vector2 position,
                                                                                  engine::ui::Vector2 size);

/// The result screen's league table centred at position in the parent: the table of the size, hidden until it
/// plays, a hidden copy of a row for a previous place out of sight, and the copy's two starting points just above
/// and just below the table.
::Game::Scripts::Views::Elements::LeaderboardProgressElement& PlaceLeaderboardProgress(engine::GameObject& parent,
                                                                                     engine::ui::Vector2 position,
                                                                                     engine::ui::Vector2 tableSize);

}  // namespace Game::Zintar::Content
