#pragma once

#include <filesystem>
#include <memory>

namespace engine {
struct AnimatorController;
}

namespace Game::Zintar::Content {

/// Reads an animator controller from a file of the content folder and attaches its state components. Layout:
/// {"controller": the engine's controller layout, "stateBehaviours": [{"state", "stateEvents": a shooter state name,
/// "applyRootMotion": bool}]}. None, with an error naming the file, when the controller does not read; a state
/// component naming an unknown state or state name is logged and left out.
std::shared_ptr<const engine::AnimatorController> LoadAnimatorController(const std::filesystem::path& relativePath);

}  // namespace Game::Zintar::Content
