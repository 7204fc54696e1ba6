#pragma once

#include <filesystem>

namespace engine {

/// The game's authored content folder (content/ in the source tree, fixed when the engine is built):
/// templates' data files, localization terms.
std::filesystem::path ContentFolder();

}  // namespace engine
