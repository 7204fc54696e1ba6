#pragma once

namespace engine {
class RenderTexture;
}

namespace Game::Zintar::Content {

/// Creates the "PlayerModelRig": a render camera that draws the menu's shooter, as the customization screen dresses
/// it, into the model texture, shown only while the customization screen is open. Owned by the scene; call before
/// the screens are built, so their model views find the texture.
void InstallPlayerModelRig();

/// The texture the rig draws the model into, for the screens' model views; null before the rig is installed and
/// once it is gone.
engine::RenderTexture* PlayerModelTexture();

}  // namespace Game::Zintar::Content
