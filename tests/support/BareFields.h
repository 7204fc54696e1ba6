#pragma once

#include <initializer_list>
#include <string>

#include "flow/SceneController.h"

namespace testing_support {

/// A field template with nothing on it but an empty root (named by the id) carrying the field component, and an
/// obstacle mount at (0, 0, 50): enough for the scene controller to pick, place and replace it.
Game::Scripts::Controllers::IdentifiedTemplate BareField(const std::string& id);
/// An empty obstacle template whose instances are named by the id.
Game::Scripts::Controllers::IdentifiedTemplate BareObstacle(const std::string& id);
/// Gives the scene controller bare fields and obstacles of those ids, in that order, in place of its lists.
void InstallBareFields(Game::Scripts::Controllers::SceneController& scene, std::initializer_list<const char*> fields,
                       std::initializer_list<const char*> obstacles = {});

}  // namespace testing_support
