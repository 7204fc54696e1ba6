/*
 * Turns match, menu, shop, currency and ad events into sound effects, playlist changes and muting.
 * Initialize runs once the game controller is ready, subscribes the handlers and keeps their
 * tokens until Dispose. The audio manager is looked up at each use, and without one nothing plays.
 * Panel changes choose the playlists and the menu volume. Muting has one owner at a time, the game
 * itself or a running ad, and requests from the other source are ignored, so focus or pause
 * changes during an ad cannot bring the sound back.
 */
#include "ui/AudioEventController.h"

#include <algorithm>

#include "core/GameBaseController.h"
#include "core/config/GameConfig.h"
#include "core/controllers/RateUsController.h"
#include "core/models/PlayerData.h"
#include "economy/CustomizationBaseElement.h"
#include "economy/CustomizationPackDisplayerElement.h"
#include "economy/PremiumShopController.h"
#include "economy/QuestController.h"
#include "economy/UpgradeController.h"
#include "economy/UpgradeData.h"
#include "economy/VipPackData.h"
#include "engine/base/Random.h"
#include "flow/GameController.h"
#include "flow/GameOverPanel.h"
#include "flow/MatchController.h"
#include "flow/SceneController.h"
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
#include "ui/buttons/RewardedButtonWithFillElement.h"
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

// For other formats both ad handlers return at once, so the sound plays on and the mute owner
// stays as it is.
bool IsFullScreenAd(AdFormat format) { return format == AdFormat::Interstitial || format == AdFormat::RewardedVideo; }

}  // namespace

AudioEventController::AudioEventController() {
  // Each key starts as its own playlist name; changing an entry redirects that key without
  // touching the handlers.
  for (const char* key : {"MainMenu", "InGame", "StadiumAmbiance"}) PlayListControllers[key] = key;
  PanelMusics["MainMenuPanel"] = {{"MainMenu", "MainMenu"}};
  PanelMusics["InGamePanel"] = {{"InGame", "InGame"}, {"StadiumAmbiance", "StadiumAmbiance"}};
}

void AudioEventController::OnCreate() {
  SingletonBehaviour::OnCreate();
  auto* hub = GameController::Instance();
  if (hub == nullptr) return;
  // The callback may run after this object is gone, so it holds a Ref and checks IsLive before
  // calling Initialize.
  engine::Ref<AudioEventController> self = this;
  hub->DoAfterInitialized([self] {
    if (self.IsLive()) self->Initialize();
  });
}

void AudioEventController::OnDestroy() {
  // The handlers capture this, so their subscriptions are dropped before the base class is torn
  // down.
  Dispose();
  SingletonBehaviour::OnDestroy();
}

void AudioEventController::Initialize() {
  const GameConfig& config = GameConfig::Instance();
  // One switch is enough to go on, since the play methods check sounds and music separately.
  if (!config.SoundsEnabled && !config.MusicEnabled) return;
  // Drops the tokens of an earlier call, so that a second Initialize does not leave two handlers
  // on one event and play its sound twice.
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
  // Either navigation manager can be missing; its handlers then stay unsubscribed while the others
  // still work.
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
      PremiumShopController::PackBought().Subscribe(owner, [this](const auto&) { OnItemBought(); }));
  subscriptions_.push_back(
      Views::Panels::GameOverPanel::RematchOptionsExpired().Subscribe(owner, [this] { OnRematchOptionsExpired(); }));
  using Views::Elements::CustomizationBaseElement;
  using Views::Elements::CustomizationPackDisplayerElement;
  subscriptions_.push_back(CustomizationBaseElement::Clicked().Subscribe(owner, [this](auto*) { OnItemSelected(); }));
  subscriptions_.push_back(CustomizationBaseElement::Bought().Subscribe(owner, [this](auto*) { OnItemBought(); }));
  subscriptions_.push_back(UpgradeController::OnUpgraded().Subscribe(
      owner, [this](const Models::UpgradeData& from, const Models::UpgradeData& to) { OnUpgraded(from, to); }));
  subscriptions_.push_back(CustomizationBaseElement::Equipped().Subscribe(owner, [this](auto*) { OnItemEquipped(); }));
  subscriptions_.push_back(
      CustomizationPackDisplayerElement::PreviewPack().Subscribe(owner, [this](const auto&) { OnItemSelected(); }));
  subscriptions_.push_back(
      CustomizationPackDisplayerElement::Equipped().Subscribe(owner, [this](const auto&) { OnItemEquipped(); }));
  subscriptions_.push_back(
      Behaviours::ButtonClickPublisherBehaviour::ButtonClicked().Subscribe(owner, [this] { OnButtonClicked(); }));
  subscriptions_.push_back(CustomizationBaseElement::CanontBuy().Subscribe(owner, [this](auto*) { OnCannotBuy(); }));
  subscriptions_.push_back(
      Behaviours::TabClickPublisherBehaviour::TabClicked().Subscribe(owner, [this] { OnTabClicked(); }));
  subscriptions_.push_back(UI::DynamicCurrencyBehaviour::CurrencyChangeStarted().Subscribe(
      owner, [this](float duration) { OnCurrencyChangeStarted(duration); }));
  subscriptions_.push_back(UI::DynamicCurrencyBehaviour::CurrencyElementDisabled().Subscribe(
      owner, [this](float duration) { OnCurrencyElementDisabled(duration); }));
  using Views::Elements::RewardedButtonWithFillElement;
  subscriptions_.push_back(
      RewardedButtonWithFillElement::CountDownFinished().Subscribe(owner, [this] { OnRewardedCountDownFinished(); }));
  subscriptions_.push_back(RewardedButtonWithFillElement::Toggled().Subscribe(
      owner, [this](RewardedButtonWithFillElement* button, bool isActive) {
        // The handler takes a reference, so a null button is dropped here.
        if (button != nullptr) OnRewardedButtonToggled(*button, isActive);
      }));
  if (auto* quests = QuestController::Instance())
    subscriptions_.push_back(quests->QuestClaimed().Subscribe(owner, [this](const auto&) { OnQuestClaimed(); }));
  using Qelvane::Plugins::QelAd::QelAd;
  subscriptions_.push_back(QelAd::AdStarted().Subscribe(
      owner, [this](AdFormat format, const std::string& key) { OnAdStarted(format, key); }));
  subscriptions_.push_back(QelAd::AdFinished().Subscribe(
      owner, [this](AdFormat format, const std::string& key, Qelvane::Plugins::QelAd::AdUserResult result) {
        OnAdFinished(format, key, result);
      }));
  subscriptions_.push_back(
      ViewTriggerButton::ViewTriggerClicked().Subscribe(owner, [this](const std::string&) { OnButtonClicked(); }));
  if (auto* hub = GameController::Instance())
    subscriptions_.push_back(hub->GameRecoveredAfterAd().Subscribe(owner, [this] { OnGameRecoveredAfterAd(); }));

  // The saved setting holds from the start, not only from its first change.
  if (!Models::PlayerData::Sound()) MuteSoundEffectsAndMusic(MuteSource::Self);
}

void AudioEventController::Dispose() { subscriptions_.clear(); }

// Can be null, and is asked for again at each use instead of being stored, so callers check the
// result every time.
engine::audio::AudioManager* AudioEventController::Audio() const { return engine::audio::AudioManager::Current(); }

// A key without an entry is taken as the playlist name itself, so the lookup has no failure case.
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
  // The bare name MuteSource is the member holding the current owner, while before :: C++
  // considers types and namespaces, so MuteSource::Self is still the enum. During an ad the owner
  // is Ad, so a lost focus, which asks as Self, returns here.
  if (source != MuteSource) return;
  auto* audio = Audio();
  if (audio == nullptr) return;
  Log.Debug("MUTE");
  // Groups and playlists are muted as a pair, which lets OnCurrencyElementDisabled take the
  // playlist state as the state of both.
  audio->SetAllGroupsMuted(true);
  audio->SetAllPlaylistsMuted(true);
}

void AudioEventController::UnmuteSoundEffectsAndMusic(Models::MuteSource source) {
  // Example: OnAdStarted makes Ad the owner and mutes, regained focus asks as Self and is refused
  // here, then OnAdFinished asks as Ad and passes.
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

// Empty when there is no manager or sounds are switched off, which callers can tell from an actual
// play result.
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
    // Jitter is multiplied by i too, so it shifts later plays more, and the first is due at once.
    // With iterationDelay 0.1 and jitter 0.02, i = 5 gives 0.6 s, cut to 0.5 s if maxDuration is
    // 0.5. The inner max keeps the upper bound from falling below 0, where std::clamp would be
    // undefined.
    float delay = std::clamp((jitter + iterationDelay) * static_cast<float>(i), 0.0f, std::max(maxDuration, 0.0f));
    CoroutineController::DoAfterGivenTime(
        GetHandle(), delay,
        [this, key] {
          // Checked when the delay ends, not when it is scheduled: a LevelCompleted sound started
          // in the meantime silences the plays that fall due during it.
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
  // The stadium ambiance is exempt and still plays with MusicEnabled off.
  if (!GameConfig::Instance().MusicEnabled && audioKey != "StadiumAmbiance") return;
  audio->TriggerPlaylistClip(PlaylistOf(playListKey), audioKey);
}

void AudioEventController::PlayPanelMusicAndAmbiances() {
  auto* panels = Nav::Panel();
  auto* view = panels == nullptr ? nullptr : panels->ActivePanelView();
  if (view == nullptr) return;
  auto found = PanelMusics.find(view->ContentType);
  // A panel without an entry, by default CustomizationPanel for example, leaves the playlists as
  // they are.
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
  // Runs for both values of the setting, after the mute or unmute, so the clips are triggered in
  // the state just set.
  PlayPanelMusicAndAmbiances();
}

void AudioEventController::OnPanelOpened(const std::string& contentType) {
  const GameConfig& config = GameConfig::Instance();
  if (contentType == "MainMenuPanel") {
    // The other playlists are stopped if playing, and the menu track is started only if it is not,
    // so coming back from the customization panel does not restart it.
    if (StateOf("StadiumAmbiance") == PlaylistState::Playing) StopPlaylist("StadiumAmbiance");
    if (StateOf("InGame") == PlaylistState::Playing) StopPlaylist("InGame");
    if (StateOf("MainMenu") != PlaylistState::Playing) PlayMusic("MainMenu", "MainMenu");
    // Undoes the shop volume that CustomizationPanel sets on this same playlist, even when the
    // track was already playing.
    SetPlaylistVolume("MainMenu", config.MainMenuMusicVolume);
  } else if (contentType == "CustomizationPanel") {
    SetPlaylistVolume("MainMenu", config.MainMenuMusicVolumeOnShop);
  } else if (contentType == "InGamePanel") {
    // Has to come before the two PlayMusic calls, since pausing after them would also pause the
    // playlists just started.
    if (auto* audio = Audio()) audio->PauseAllPlaylists();
    CoroutineController::DoAfterGivenTime(
        GetHandle(), 0.3f, [this] { PlaySound("CountdownScreen"); }, std::nullopt, false, true);
    PlayMusic("InGame", "InGame");
    PlayMusic("StadiumAmbiance", "StadiumAmbiance");
  } else if (contentType == "GameOverPanel") {
    OnResultScreenOpened();
  }
}

void AudioEventController::OnResultScreenOpened() {
  // The counters are read and the text is built in debug mode only; a missing scene or match gives
  // a PrevWinCount of 0.
  if (Qelvane::Plugins::QelLog::QelLog::IsDebugModeOn) {
    auto* scene = SceneController::Instance();
    const MatchController* match = scene == nullptr ? nullptr : scene->Match();
    std::string line = "GameOverPanel opened. TotalInterstitialCount: ";
    line += std::to_string(Models::PlayerData::Instance().TotalInterstitialCount());
    line += " RateUsTotalPlayCount: ";
    line += std::to_string(Qelvane::Controllers::RateUsController::Instance().RateUsTotalPlayCount.Get());
    line += " PrevWinCount: ";
    line += std::to_string(match == nullptr ? 0 : match->PrevWinCount());
    line += " WinCountAtCurrentWorld: ";
    line += std::to_string(Models::PlayerData::WinCountAtCurrentWorld());
    line += " PlayerWon: False";
    Log.Debug(line);
  }
  auto* panels = Nav::Panel();
  // The cast gives null when the active view is absent or of another type, so the sounds below
  // need both a real result screen and a win.
  auto* screen = panels == nullptr ? nullptr : dynamic_cast<Views::Panels::GameOverPanel*>(panels->ActivePanelView());
  if (screen == nullptr || screen->MatchResultsStats().MatchResult != Models::MatchResultType::Win) return;
  PlaySound("Victory");
  PlaySound("LevelProgress");
}

void AudioEventController::OnPanelClosed(const std::string& contentType) {
  if (contentType == "GameOverPanel") StopSoundIfPlaying("Countdown_2");
}

void AudioEventController::OnPopupOpened(const std::string& contentType) {
  if (contentType != "UnlockPopup") return;
  PlaySound("LevelCompleted");
  // Stops the coin sound that is playing now; plays still scheduled are held back by the
  // LevelCompleted check in PlaySoundIterative.
  StopSoundIfPlaying("CoinIncrease");
}

void AudioEventController::OnKickOffDone() {
  PlaySound("StartWhistle");
  if (auto* audio = Audio()) audio->StopBus("UI");
}

void AudioEventController::OnCelebrationEnded() {
  // Stops the music alone; the stadium ambiance is left for OnPanelOpened to stop at the main
  // menu.
  StopPlaylist("InGame");
  StopSoundIfPlaying("Acceleration_2_Loop");
}

void AudioEventController::OnButtonClicked() {
  // Keeps the latest result under the key; when PlaySound returns nothing, the previous entry
  // stays.
  if (auto result = PlaySound("CommonButton")) SoundResults.insert_or_assign("CommonButton", *result);
}

void AudioEventController::OnTabClicked() { PlaySound("TabChange"); }

void AudioEventController::OnCannotBuy() { OnButtonClicked(); }

void AudioEventController::OnItemSelected() { PlaySound("ItemSelect"); }

void AudioEventController::OnItemEquipped() { PlaySound("ItemEquip"); }

void AudioEventController::OnItemBought() { PlaySound("BuyItem"); }

void AudioEventController::OnUpgraded(const Models::UpgradeData& from, const Models::UpgradeData&) {
  // The price is read from the state before the upgrade: 1000 plays the purchase sound, while a
  // free upgrade at 0 stays silent.
  if (from.Price() > 0.0f) PlaySound("BuyItem");
}

void AudioEventController::OnQuestClaimed() { PlaySound("Mission"); }

void AudioEventController::OnRematchOptionsExpired() {
  if (auto* audio = Audio()) audio->StopBus("UI");
}

void AudioEventController::OnRewardedCountDownFinished() { StopSound("Countdown_2"); }

void AudioEventController::OnRewardedButtonToggled(const Views::Elements::RewardedButtonWithFillElement& button,
                                                   bool isActive) {
  // Tested before isActive, so a button without a countdown, or in the rate-us state, neither
  // starts nor stops the ticking.
  if (!button.IsCountdownEnabled() || button.InRateUsState()) return;
  auto* audio = Audio();
  if (audio == nullptr) return;
  if (!isActive) {
    StopSoundIfPlaying("Countdown_2");
    return;
  }
  // The rate-the-app prompt stands in for the interstitial at that count: no ticking under it.
  const bool rateUsDue = Models::PlayerData::Instance().TotalInterstitialCount() ==
                         Qelvane::Controllers::RateUsController::Instance().RateUsTotalPlayCount.Get();
  // A toggle during the ticking does not start it a second time. If RateUsTotalPlayCount is 3, a
  // total of 3 interstitials keeps it silent, while 2 or 4 lets it tick.
  if (!audio->IsPlaying("Countdown_2") && !rateUsDue) PlaySound("Countdown_2");
}

void AudioEventController::OnGameRecoveredAfterAd() {
  Log.Debug("Unmute Music On Game Recovered After Ad");
  // This and OnAdFinished can come in either order. The first unmutes and hands ownership back to
  // Self; the second then asks as Ad, is refused and changes nothing.
  UnmuteSoundEffectsAndMusic(MuteSource::Ad);
  MuteSource = MuteSource::Self;
}

void AudioEventController::OnCurrencyChangeStarted(float duration) {
  float ticks = static_cast<float>(_coinSoundCountWhileIncreasing);
  // Before jitter the plays are evenly spread: 10 over 2 s would be 0.2 s apart, the last due at
  // 1.8 s. Passing duration as the limit keeps jittered plays from being scheduled past the end.
  PlaySoundIterative("CoinIncrease", _coinSoundCountWhileIncreasing, duration / ticks, _randomOffset, duration);
}

void AudioEventController::OnCurrencyElementDisabled(float duration) {
  auto* audio = Audio();
  if (audio == nullptr) return;
  audio->StopSound("BuyItem");
  // Plays already scheduled by OnCurrencyChangeStarted can still fire, so the whole group is muted
  // for the given duration instead of one sound being stopped.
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

// Plays without a position, unlike the overload above, which places the sound at the ball.
void AudioEventController::OnBallTap() { PlaySound("BallTap"); }

void AudioEventController::OnBallCollidedWithCrossbar(Game::Zintar::Scripts::Behaviours::BallBehaviour& ball) {
  PlaySound3DOnTransform(ball.GetTransform(), "Crossbar");
}

void AudioEventController::OnLose() { PlaySound("Lose"); }

void AudioEventController::OnStartCoundownIterated(int remaining) {
  // Zero still plays and negative values stay silent, so 2, 1, 0, -1 gives three sounds.
  if (remaining >= 0) PlaySound("Countdown_1");
}

void AudioEventController::OnVictory() { PlaySound("Victory"); }

void AudioEventController::OnStartWhistle() { PlaySound("StartWhistle"); }

void AudioEventController::OnAdStarted(AdFormat format, const std::string&) {
  if (!IsFullScreenAd(format)) return;
  Log.Debug("Mute Music On Ad Started");
  // Ownership moves to Ad before the mute; in the other order the request would not match the
  // owner and would be ignored.
  MuteSource = MuteSource::Ad;
  MuteSoundEffectsAndMusic(MuteSource::Ad);
}

void AudioEventController::OnAdFinished(AdFormat format, const std::string&, Qelvane::Plugins::QelAd::AdUserResult) {
  if (!IsFullScreenAd(format)) return;
  Log.Debug("Unmute Music On Ad Started");
  // Asked while Ad is still the owner, since it would be refused after the hand-back. With the
  // Sound setting off nothing is unmuted, but ownership still returns to Self.
  UnmuteSoundEffectsAndMusic(MuteSource::Ad);
  MuteSource = MuteSource::Self;
}

}  // namespace Game::Scripts::Controllers
