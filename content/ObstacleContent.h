#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "flow/SceneController.h"

namespace Game::Zintar::Content {

/// Reads the obstacle file of the content folder: {"obstacles": [{"id", "name", "type": 0 goal-aligned or 1
/// rotating around the goal, "pieces": [{"position", "size"}], "swing", "period", "spin"}]} and makes one template
/// per obstacle with its stable id: a kinematic body whose box pieces the obstacle tracker follows, moved by the
/// swing (metres, one period there and back) and the spin (degrees per second). An obstacle without an id or pieces
/// is refused with an error naming it; none when the file does not read.
std::optional<std::vector<::Game::Scripts::Controllers::IdentifiedTemplate>> LoadObstacles(
    const std::filesystem::path& relativePath);

}  // namespace Game::Zintar::Content
