#include "ui/AudioEventController.h"

#include <algorithm>

#include "core/GameBaseController.h"
#include "core/config/GameConfig.h"
#include "core/models/PlayerData.h"
#include "engine/base/Random.h"
#include "flow/GameController.h"
#include "flow/MatchController.h"
#include "framework/coroutine/CoroutineController.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PanelManager.h"
#include "framework/navigation/PopupManager.h"
#include "framework/navigation/models/PanelView.h"
#include "framework/stats/BaseStat.h"
#include "framework/stats/StatMap.h"
#include "gameplay/ball/BallBehaviour.h"
#include "gameplay/players/PlayerBehaviour.h"
#include "services/QelAd.h"
#include "ui/DynamicCurrencyBehaviour.h"
#include "ui/buttons/ButtonClickPublisherBehaviour.h"
#include "ui/buttons/TabClickPublisherBehaviour.h"
#include "ui/buttons/ViewTriggerButton.h"

namespace Game::Scripts::Controllers {

namespace {

using engine::audio::PlaylistState;
using Models::GameConfig;
using Models::MuteSource;
using Qelvane::Plugins::QelAd::AdFormat;
using Qelvane::Plugins::QelCoroutine::CoroutineController;
using Qelvane::Plugins::QelNavigation::Nav;

bool IsFullScreenAd(AdFormat format) { return format == AdFormat::Interstitial || format == AdFormat::RewardedVideo; }

}  // namespace

AudioEventController::AudioEventController() {
  for (const char* key : {"MainMenu", "InGame", "StadiumAmbiance"}) PlayListControllers[key] = key;
  PanelMusics["MainMenuPanel"] = {{"MainMenu", "MainMenu"}};
  PanelMusics["InGamePanel"] = {{"InGame", "InGame"}, {"StadiumAmbiance", "StadiumAmbiance"}};
}

void AudioEventController::OnCreate() {
  SingletonBehaviour::OnCreate();
  auto* hub = GameController::Instance();
  if (hub == nullptr) return;
  engine::Ref<AudioEventController> self = this;
  hub->DoAfterInitialized([self] {
    if (self.IsLive()) self->Initialize();
  });
}

void AudioEventController::OnDestroy() {
  Dispose();
  SingletonBehaviour::OnDestroy();
}

void AudioEventController::Initialize() {
  const GameConfig& config = GameConfig::Instance();
  if (!config.SoundsEnabled && !config.MusicEnabled) return;
  Dispose();
  engine::Handle owner = GetHandle();
  using Qelvane::Controllers::GameBaseController;
  using Views::Elements::ViewTriggerButton;

  subscriptions_.push_back(Qelvane::Plugins::QelStats::FindStat(&Models::PlayerData::Stats(), "Sound")
                               .Changed()
                               .Subscribe(owner, [this] { OnSoundSettingChanged(); }));
  SetPlaylistVolume("MainMenu", config.MainMenuMusicVolume);
  SetPlaylistVolume("InGame", config.InGameMusicVolume);
  SetPlaylistVolume("StadiumAmbiance", config.StadiumAmbianceVolume);

  subscriptions_.push_back(
      GameBaseController::PauseStateChanged().Subscribe(owner, [this](bool paused) { OnPauseStateChanged(paused); }));
  subscriptions_.push_back(
      GameBaseController::FocusStateChanged().Subscribe(owner, [this](bool focus) { OnFocusStateChanged(focus); }));
  if (auto* panels = Nav::Panel()) {
    subscriptions_.push_back(panels->Opened().Subscribe(owner, [this](std::string type) { OnPanelOpened(type); }));
    subscriptions_.push_back(panels->Closed().Subscribe(owner, [this](std::string type) { OnPanelClosed(type); }));
  }
  if (auto* popups = Nav::Popup())
    subscriptions_.push_back(popups->Opened().Subscribe(owner, [this](std::string type) { OnPopupOpened(type); }));
  subscriptions_.push_back(MatchController::KickOffDone().Subscribe(owner, [this] { OnKickOffDone(); }));
  subscriptions_.push_back(
      MatchController::CelebrationEnded().Subscribe(owner, [this](const auto&) { OnCelebrationEnded(); }));
  subscriptions_.push_back(
      Behaviours::ButtonClickPublisherBehaviour::ButtonClicked().Subscribe(owner, [this] { OnButtonClicked(); }));
  subscriptions_.push_back(
      Behaviours::TabClickPublisherBehaviour::TabClicked().Subscribe(owner, [this] { OnTabClicked(); }));
  subscriptions_.push_back(UI::DynamicCurrencyBehaviour::CurrencyChangeStarted().Subscribe(
      owner, [this](float duration) { OnCurrencyChangeStarted(duration); }));
  subscriptions_.push_back(UI::DynamicCurrencyBehaviour::CurrencyElementDisabled().Subscribe(
      owner, [this](float duration) { OnCurrencyElementDisabled(duration); }));
  using Qelvane::Plugins::QelAd::QelAd;
  subscriptions_.push_back(QelAd::AdStarted().Subscribe(
      owner, [this](AdFormat format, const std::string& key) { OnAdStarted(format, key); }));
  subscriptions_.push_back(QelAd::AdFinished().Subscribe(
      owner, [this](AdFormat format, const std::string& key, Qelvane::Plugins::QelAd::AdUserResult result) {
        OnAdFinished(format, key, result);
      }));
  subscriptions_.push_back(
      ViewTriggerButton::ViewTriggerClicked().Subscribe(owner, [this](const std::string&) { OnButtonClicked(); }));

  // The saved setting holds from the start, not only from its first change.
  if (!Models::PlayerData::Sound()) MuteSoundEffectsAndMusic(MuteSource::Self);
}

void AudioEventController::Dispose() { subscriptions_.clear(); }

engine::audio::AudioManager* AudioEventController::Audio() const { return engine::audio::AudioManager::Current(); }

std::string AudioEventController::PlaylistOf(const std::string& key) const {
  auto found = PlayListControllers.find(key);
  return found == PlayListControllers.end() ? key : found->second;
}

PlaylistState AudioEventController::StateOf(const std::string& key) const {
  auto* audio = Audio();
  return audio == nullptr ? PlaylistState::NotInScene : audio->GetPlaylistState(PlaylistOf(key));
}

void AudioEventController::StopPlaylist(const std::string& key) {
  if (auto* audio = Audio()) audio->StopPlaylist(PlaylistOf(key));
}

void AudioEventController::StopSoundIfPlaying(const std::string& key) {
  auto* audio = Audio();
  if (audio != nullptr && audio->IsPlaying(key)) audio->StopSound(key);
}

void AudioEventController::MuteSoundEffectsAndMusic(Models::MuteSource source) {
  if (source != MuteSource) return;
  auto* audio = Audio();
  if (audio == nullptr) return;
  Log.Debug("MUTE");
  audio->SetAllGroupsMuted(true);
  audio->SetAllPlaylistsMuted(true);
}

void AudioEventController::UnmuteSoundEffectsAndMusic(Models::MuteSource source) {
  if (source != MuteSource) return;
  auto* audio = Audio();
  if (audio == nullptr) return;
  // Resuming, regaining focus or an ad's end must not overrule a player who turned the sound off.
  if (!Models::PlayerData::Sound()) return;
  Log.Debug("UNMUTE");
  audio->SetAllGroupsMuted(false);
  audio->SetAllPlaylistsMuted(false);
}

void AudioEventController::SetPlaylistVolume(const std::string& key, float value) {
  if (auto* audio = Audio()) audio->SetPlaylistVolume(PlaylistOf(key), value);
}

std::optional<engine::audio::SoundPlayResult> AudioEventController::PlaySound(const std::string& key) {
  auto* audio = Audio();
  if (audio == nullptr || !GameConfig::Instance().SoundsEnabled) return std::nullopt;
  return audio->PlaySound(key, 1.0f);
}

void AudioEventController::PlaySound3DOnTransform(engine::Transform& transform, const std::string& key) {
  auto* audio = Audio();
  if (audio != nullptr && GameConfig::Instance().SoundsEnabled) audio->PlaySoundAt(key, transform, 1.0f);
}

void AudioEventController::PlaySoundIterative(const std::string& key, int times, float iterationDelay,
                                              glm::vec2 randOffset, float maxDuration) {
  if (!GameConfig::Instance().SoundsEnabled) return;
  for (int i = 0; i < times; ++i) {
    float jitter = engine::Random::Global().Range(randOffset.x, randOffset.y);
    float delay = std::clamp((jitter + iterationDelay) * static_cast<float>(i), 0.0f, std::max(maxDuration, 0.0f));
    CoroutineController::DoAfterGivenTime(
        GetHandle(), delay,
        [this, key] {
          auto* audio = Audio();
          if (audio != nullptr && !audio->IsPlaying("LevelCompleted")) PlaySound(key);
        },
        std::nullopt, false, true);
  }
}

void AudioEventController::StopSound(const std::string& key) {
  if (auto* audio = Audio()) audio->StopSound(key);
}

void AudioEventController::PlayMusic(const std::string& playListKey, const std::string& audioKey) {
  auto* audio = Audio();
  if (audio == nullptr) return;
  if (!GameConfig::Instance().MusicEnabled && audioKey != "StadiumAmbiance") return;
  audio->TriggerPlaylistClip(PlaylistOf(playListKey), audioKey);
}

void AudioEventController::PlayPanelMusicAndAmbiances() {
  auto* panels = Nav::Panel();
  auto* view = panels == nullptr ? nullptr : panels->ActivePanelView();
  if (view == nullptr) return;
  auto found = PanelMusics.find(view->ContentType);
  if (found == PanelMusics.end()) return;
  for (const Models::MusicPack& pack : found->second) PlayMusic(pack.Controller, pack.Music);
}

void AudioEventController::OnPauseStateChanged(bool paused) {
  Log.Debug(std::string("Caught Pause State Change ") + (paused ? "True" : "False"));
  if (paused)
    MuteSoundEffectsAndMusic(MuteSource::Self);
  else
    UnmuteSoundEffectsAndMusic(MuteSource::Self);
}

void AudioEventController::OnFocusStateChanged(bool hasFocus) {
  Log.Debug(std::string("Caught Focus State Change ") + (hasFocus ? "True" : "False"));
  if (hasFocus)
    UnmuteSoundEffectsAndMusic(MuteSource::Self);
  else
    MuteSoundEffectsAndMusic(MuteSource::Self);
}

void AudioEventController::OnSoundSettingChanged() {
  if (Models::PlayerData::Sound())
    UnmuteSoundEffectsAndMusic(MuteSource::Self);
  else
    MuteSoundEffectsAndMusic(MuteSource::Self);
  PlayPanelMusicAndAmbiances();
}

void AudioEventController::OnPanelOpened(const std::string& contentType) {
  const GameConfig& config = GameConfig::Instance();
  if (contentType == "MainMenuPanel") {
    if (StateOf("StadiumAmbiance") == PlaylistState::Playing) StopPlaylist("StadiumAmbiance");
    if (StateOf("InGame") == PlaylistState::Playing) StopPlaylist("InGame");
    if (StateOf("MainMenu") != PlaylistState::Playing) PlayMusic("MainMenu", "MainMenu");
    SetPlaylistVolume("MainMenu", config.MainMenuMusicVolume);
  } else if (contentType == "CustomizationPanel") {
    SetPlaylistVolume("MainMenu", config.MainMenuMusicVolumeOnShop);
  } else if (contentType == "InGamePanel") {
    if (auto* audio = Audio()) audio->PauseAllPlaylists();
    CoroutineController::DoAfterGivenTime(
        GetHandle(), 0.3f, [this] { PlaySound("CountdownScreen"); }, std::nullopt, false, true);
    PlayMusic("InGame", "InGame");
    PlayMusic("StadiumAmbiance", "StadiumAmbiance");
  }
}

void AudioEventController::OnPanelClosed(const std::string& contentType) {
  if (contentType == "GameOverPanel") StopSoundIfPlaying("Countdown_2");
}

void AudioEventController::OnPopupOpened(const std::string& contentType) {
  if (contentType != "UnlockPopup") return;
  PlaySound("LevelCompleted");
  StopSoundIfPlaying("CoinIncrease");
}

void AudioEventController::OnKickOffDone() {
  PlaySound("StartWhistle");
  if (auto* audio = Audio()) audio->StopBus("UI");
}

void AudioEventController::OnCelebrationEnded() {
  StopPlaylist("InGame");
  StopSoundIfPlaying("Acceleration_2_Loop");
}

void AudioEventController::OnButtonClicked() {
  if (auto result = PlaySound("CommonButton")) SoundResults.insert_or_assign("CommonButton", *result);
}

void AudioEventController::OnTabClicked() { PlaySound("TabChange"); }

void AudioEventController::OnCurrencyChangeStarted(float duration) {
  float ticks = static_cast<float>(_coinSoundCountWhileIncreasing);
  PlaySoundIterative("CoinIncrease", _coinSoundCountWhileIncreasing, duration / ticks, _randomOffset, duration);
}

void AudioEventController::OnCurrencyElementDisabled(float duration) {
  auto* audio = Audio();
  if (audio == nullptr) return;
  audio->StopSound("BuyItem");
  audio->SetGroupMuted("CoinIncrease", true);
  CoroutineController::DoAfterGivenTime(
      GetHandle(), duration,
      [this] {
        // While everything is muted the general unmute brings the coins back with the rest.
        auto* current = Audio();
        if (current != nullptr && !current->ArePlaylistsMuted()) current->SetGroupMuted("CoinIncrease", false);
      },
      std::nullopt, false, true);
}

void AudioEventController::OnGoal(Game::Zintar::Scripts::Behaviours::PlayerBehaviour&) { PlaySound("Goaall"); }

void AudioEventController::OnShoot(Game::Zintar::Scripts::Behaviours::PlayerBehaviour& shooter) {
  PlaySound3DOnTransform(shooter.GetTransform(), "Shoot");
}

void AudioEventController::OnBallTap(engine::Collider&, Game::Zintar::Scripts::Behaviours::BallBehaviour& ball) {
  PlaySound3DOnTransform(ball.GetTransform(), "BallTap");
}

void AudioEventController::OnBallTap() { PlaySound("BallTap"); }

void AudioEventController::OnBallCollidedWithCrossbar(Game::Zintar::Scripts::Behaviours::BallBehaviour& ball) {
  PlaySound3DOnTransform(ball.GetTransform(), "Crossbar");
}

void AudioEventController::OnLose() { PlaySound("Lose"); }

void AudioEventController::OnStartCoundownIterated(int remaining) {
  if (remaining >= 0) PlaySound("Countdown_1");
}

void AudioEventController::OnVictory() { PlaySound("Victory"); }

void AudioEventController::OnStartWhistle() { PlaySound("StartWhistle"); }

void AudioEventController::OnAdStarted(AdFormat format, const std::string&) {
  if (!IsFullScreenAd(format)) return;
  Log.Debug("Mute Music On Ad Started");
  MuteSource = MuteSource::Ad;
  MuteSoundEffectsAndMusic(MuteSource::Ad);
}

void AudioEventController::OnAdFinished(AdFormat format, const std::string&, Qelvane::Plugins::QelAd::AdUserResult) {
  if (!IsFullScreenAd(format)) return;
  Log.Debug("Unmute Music On Ad Started");
  UnmuteSoundEffectsAndMusic(MuteSource::Ad);
  MuteSource = MuteSource::Self;
}

}  // namespace Game::Scripts::Controllers
