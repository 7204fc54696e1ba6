/*
 * Shows the player's sound setting as a picture and applies it as the master listener volume. The
 * first display waits until the hub is initialized; after that each click flips the stored
 * setting, the picture and the volume together. In a game with neither sounds nor music the button
 * hides itself.
 */
#include "ui/settings/SoundEnablerButton.h"

#include "core/config/GameConfig.h"
#include "core/models/PlayerData.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "flow/GameController.h"

namespace Game::Scripts::Views::Elements {

using Models::PlayerData;

namespace {

/// The master listener volume follows the setting only in a game that has sounds or music.
void ApplyListenerVolume(bool soundOn) {
  const Models::GameConfig& config = Models::GameConfig::Instance();
  if (!config.SoundsEnabled && !config.MusicEnabled) return;
  if (auto* audio = engine::audio::AudioManager::Current()) audio->SetListenerVolume(soundOn ? 1.0f : 0.0f);
}

}  // namespace

void SoundEnablerButton::OnCreate() {
  Controllers::GameController* hub = Controllers::GameController::Instance();
  if (hub == nullptr) return;
  // The callback may run after this button is gone, so it holds a Ref and does nothing once that
  // is empty.
  engine::Ref<SoundEnablerButton> self = this;
  hub->DoAfterInitialized([self] {
    if (SoundEnablerButton* button = self.Get()) button->ShowSetting();
  });
}

void SoundEnablerButton::ShowSetting() {
  if (engine::ui::Image* image = SoundImage.Get()) image->SetSprite(PlayerData::Sound() ? SoundOnSprite : SoundOffSprite);
  const Models::GameConfig& config = Models::GameConfig::Instance();
  if (!config.SoundsEnabled && !config.MusicEnabled) {
    GetGameObject().SetActive(false);
    return;
  }
  ApplyListenerVolume(PlayerData::Sound());
}

void SoundEnablerButton::OnClick() {
  SelfDisablerButtonElement::OnClick();
  const bool on = !PlayerData::Sound();
  PlayerData::SetSound(on);
  // Unlike ShowSetting, a click may also resize the image, as ResizeType says.
  if (engine::ui::Image* image = SoundImage.Get()) ShowTogglePicture(*image, on ? SoundOnSprite : SoundOffSprite, ResizeType);
  ApplyListenerVolume(on);
}

}  // namespace Game::Scripts::Views::Elements
