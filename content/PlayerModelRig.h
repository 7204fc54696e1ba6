#pragma once

namespace engine {
class GameObject;
class RenderTexture;
}

namespace Game::Zintar::Content {

/// Creates the "PlayerModelRig": render cameras that draw into the model texture the menu's shooter, as the
/// customization screen dresses it, while that screen is open, and the display character (its switched-off stand,
/// which gets a camera of its own; null for none), as the player cards dress it, while a card is open. Owned by the
/// scene; call before the screens are built, so their model views find the texture.
void InstallPlayerModelRig(engine::GameObject* displayCharacter);

/// The texture the rig draws the model into, for the screens' model views; null before the rig is installed and
/// once it is gone.
engine::RenderTexture* PlayerModelTexture();

}  // namespace Game::Zintar::Content
