#pragma once

#include <memory>

namespace engine {
class Camera;
}  // namespace engine
namespace Game::Scripts::Models {
class CountryFlagsContainer;
}
namespace Game::Scripts::Controllers {
class CustomizationController;
class SceneController;
}  // namespace Game::Scripts::Controllers
namespace Game::Zintar::Scripts::Controllers {
class PlayerInputController;
}

namespace Game::Zintar::Content {

/// The scene's controllers that hold the authored content; owned by the scene.
struct ContentControllers {
  ::Game::Scripts::Controllers::CustomizationController* Customization = nullptr;
  ::Game::Scripts::Controllers::SceneController* Scene = nullptr;
};

/// Creates the "SceneControllers" object with the customization and scene controllers, the sound controller bound to
/// the match's events, and gives them the content's catalogues, fields and obstacles; the "PlayerModel" beside the
/// pitch is the scene controller's display character; then the rig that draws the menu's shooter for the screens.
ContentControllers InstallContentControllers();

/// Creates the match scene's main camera, tagged "MainCamera": the camera, the brain that drives it from the
/// virtual cameras and the blend helper watching that brain. Owned by the scene.
engine::Camera* CreateMainCamera();

/// The country flags of every nationality the game gives its teams: sprite "Flag" and the country code, with
/// "FlagNaN" for an unknown one; for the leaderboard controller.
std::shared_ptr<const ::Game::Scripts::Models::CountryFlagsContainer> MakeCountryFlags();

/// Creates the "TouchArea" that takes the player's swipes: a screen-filling, invisible image under its own canvas,
/// with the touch aiming on it. Owned by the scene.
Scripts::Controllers::PlayerInputController* CreateTouchArea();

}  // namespace Game::Zintar::Content
