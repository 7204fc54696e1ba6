#pragma once

namespace app {

/// Puts the whole game scene in place before the root brings the game up, the same for both programs: the authored
/// content with the customization, scene and sound controllers, the ad object (wrapper and policy), the name, language, tutorial, quest and league
/// controllers, the main camera with the scene's virtual cameras and their controller, the screen managers with
/// every screen, and the touch area the human aims on. Everything belongs to the scene.
void InstallGameScene();

}  // namespace app
