#pragma once

#include <memory>
#include <string>

namespace engine {
class GameObject;
class Template;
}  // namespace engine
namespace Game::Scripts::UI {
class LevelBarElement;
}

namespace Game::Zintar::Content {

/// Width of the level bar's fill, in canvas units; the dividers are spread over it.
inline constexpr float kLevelBarWidth = 480.0f;

/// The world-progress bar the main menu and the result screen place: the level bar element over a hidden bar
/// (background, fill, emptied mask, reward chest, caption and the arrow that follows the fill) with its divider
/// mark. Every bar's arrow follows under its own routine key, since every bar's arrow starts with any bar's
/// animation.
std::shared_ptr<const engine::Template> MakeLevelBarTemplate(std::string arrowKey);

/// A level bar on its glass plate at the top centre of the screen's root, its arrow following under arrowKey.
Scripts::UI::LevelBarElement* PlaceLevelBar(engine::GameObject& root, std::string arrowKey);

}  // namespace Game::Zintar::Content
