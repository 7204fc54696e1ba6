#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioManager.h"
#include "engine/base/Event.h"
#include "engine/base/OrderedMap.h"
#include "framework/log/QelLog.h"
#include "framework/utility/Singletons.h"

namespace Qelvane::Plugins::QelAd {
enum class AdFormat : int32_t;
enum class AdUserResult : int32_t;
}  // namespace Qelvane::Plugins::QelAd

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace Game::Zintar::Scripts::Behaviours {
class BallBehaviour;
class PlayerBehaviour;
}  // namespace Game::Zintar::Scripts::Behaviours
namespace Game::Scripts::Models {
class QuestProgress;
class UpgradeData;
struct VipPackData;
}  // namespace Game::Scripts::Models
namespace Game::Scripts::Views::Elements {
class RewardedButtonWithFillElement;
}

namespace Game::Scripts::Models {

/// Who may currently mute and unmute the game's audio.
enum class MuteSource : int {
  /// Pause, focus and the player's "Sound" setting.
  Self = 0,
  /// A full-screen ad.
  Ad = 1,
};

/// One music start: the clip Music triggered in the playlist controller keyed Controller.
struct MusicPack {
  std::string Controller;
  std::string Music;
};

}  // namespace Game::Scripts::Models

namespace Game::Scripts::Controllers {

/// The one place where game and interface events become sounds and music, played through the current audio
/// manager. Sound groups are gated by the configuration's SoundsEnabled, music by MusicEnabled; with both off it
/// never subscribes. The player's "Sound" setting mutes and unmutes everything.
class AudioEventController : public Qelvane::Plugins::Utility::SingletonBehaviour<AudioEventController> {
 public:
  /// Playlist key -> the audio manager's playlist name; set on the scene content.
  engine::OrderedMap<std::string, std::string> PlayListControllers;
  /// The last "CommonButton" play, under that key.
  engine::OrderedMap<std::string, engine::audio::SoundPlayResult> SoundResults;
  /// Who may currently mute and unmute.
  Models::MuteSource MuteSource = Models::MuteSource::Self;
  /// Music started when a panel of the content type opens or the "Sound" setting changes over it.
  engine::OrderedMap<std::string, std::vector<Models::MusicPack>> PanelMusics;

  AudioEventController();

  /// Subscribes to every event it follows (nothing with both flags off); queued for the root's initialisation.
  void Initialize();
  /// Removes every subscription Initialize added.
  void Dispose();

  /// Mutes every group and playlist, when source holds the mute.
  void MuteSoundEffectsAndMusic(Models::MuteSource source);
  /// Unmutes every group and playlist, when source holds the mute and the player's "Sound" setting is on.
  void UnmuteSoundEffectsAndMusic(Models::MuteSource source);
  /// Sets the volume (0..1) of the playlist controller of the key.
  void SetPlaylistVolume(const std::string& key, float value);
  /// Plays the group at full volume when sounds are enabled; none otherwise.
  std::optional<engine::audio::SoundPlayResult> PlaySound(const std::string& key);
  /// Plays the group placed at the transform and following it while it plays, when sounds are enabled.
  void PlaySound3DOnTransform(engine::Transform& transform, const std::string& key);
  /// Schedules times plays of the group, spaced by iterationDelay plus a jitter from randOffset and clamped to
  /// maxDuration seconds (real time); a play is skipped while "LevelCompleted" plays.
  void PlaySoundIterative(const std::string& key, int times, float iterationDelay, glm::vec2 randOffset,
                          float maxDuration);
  /// Stops every playing instance of the group.
  void StopSound(const std::string& key);
  /// Triggers the clip in the playlist controller of the key when music is enabled (the stadium ambiance always).
  void PlayMusic(const std::string& playListKey, const std::string& audioKey);
  /// Plays the music packs of the active panel's content type, in order.
  void PlayPanelMusicAndAmbiances();

  /// Pause changed: paused mutes, resumed unmutes.
  void OnPauseStateChanged(bool paused);
  /// Focus changed: gained unmutes, lost mutes.
  void OnFocusStateChanged(bool hasFocus);
  /// The player's "Sound" setting changed.
  void OnSoundSettingChanged();
  /// A panel finished opening.
  void OnPanelOpened(const std::string& contentType);
  /// A panel closed.
  void OnPanelClosed(const std::string& contentType);
  /// A popup finished opening.
  void OnPopupOpened(const std::string& contentType);
  /// Kick-off.
  void OnKickOffDone();
  /// The celebration after the last goal ended.
  void OnCelebrationEnded();
  /// A game button or a view-trigger button was clicked.
  void OnButtonClicked();
  /// A tab was clicked.
  void OnTabClicked();
  /// A tile's coin purchase was refused.
  void OnCannotBuy();
  /// An item tile was tapped or a pack preview was asked for.
  void OnItemSelected();
  /// An item tile or a pack was equipped.
  void OnItemEquipped();
  /// An item tile was bought or a premium pack was granted.
  void OnItemBought();
  /// A paid upgrade succeeded: from is the offer whose price was paid, to the one after it.
  void OnUpgraded(const Models::UpgradeData& from, const Models::UpgradeData& to);
  /// A quest reward was claimed.
  void OnQuestClaimed();
  /// The rematch options of a lost match expired.
  void OnRematchOptionsExpired();
  /// A rewarded button's countdown ran out.
  void OnRewardedCountDownFinished();
  /// A rewarded button with a countdown became usable (isActive) or not.
  void OnRewardedButtonToggled(const Views::Elements::RewardedButtonWithFillElement& button, bool isActive);
  /// The end-of-match flow went on without the ad's events.
  void OnGameRecoveredAfterAd();
  /// A coin counter starts counting for duration seconds.
  void OnCurrencyChangeStarted(float duration);
  /// A coin counter was disabled; duration is the length of a count in seconds.
  void OnCurrencyElementDisabled(float duration);
  /// Scene-bindable: a goal; plays "Goaall".
  void OnGoal(Game::Zintar::Scripts::Behaviours::PlayerBehaviour& scorer);
  /// Scene-bindable: a shot; plays "Shoot" at the shooter.
  void OnShoot(Game::Zintar::Scripts::Behaviours::PlayerBehaviour& shooter);
  /// Scene-bindable: the ball touched something through the collider; plays "BallTap" at the ball.
  void OnBallTap(engine::Collider& collider, Game::Zintar::Scripts::Behaviours::BallBehaviour& ball);
  /// Scene-bindable: a ball contact; plays "BallTap".
  void OnBallTap();
  /// Scene-bindable: the ball hit the goal's frame; plays "Crossbar" at the ball.
  void OnBallCollidedWithCrossbar(Game::Zintar::Scripts::Behaviours::BallBehaviour& ball);
  /// Scene-bindable: a lost match; plays "Lose".
  void OnLose();
  /// Scene-bindable: a step of the start countdown; plays "Countdown_1" while remaining is 0 or more.
  void OnStartCoundownIterated(int remaining);
  /// Scene-bindable: a won match; plays "Victory".
  void OnVictory();
  /// Scene-bindable: the start whistle; plays "StartWhistle".
  void OnStartWhistle();
  /// A full-screen ad started.
  void OnAdStarted(Qelvane::Plugins::QelAd::AdFormat format, const std::string& key);
  /// A full-screen ad ended.
  void OnAdFinished(Qelvane::Plugins::QelAd::AdFormat format, const std::string& key,
                    Qelvane::Plugins::QelAd::AdUserResult result);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  engine::audio::AudioManager* Audio() const;
  std::string PlaylistOf(const std::string& key) const;
  engine::audio::PlaylistState StateOf(const std::string& key) const;
  void StopPlaylist(const std::string& key);
  void StopSoundIfPlaying(const std::string& key);
  void OnResultScreenOpened();

  /// Coin ticks over one counter animation.
  int _coinSoundCountWhileIncreasing = 15;
  /// Range of the jitter added to each coin tick's spacing, seconds.
  glm::vec2 _randomOffset{-0.1f, 0.1f};
  std::vector<engine::Subscription> subscriptions_;
  static inline Qelvane::Plugins::QelLog::QelLog Log{"AudioEventController",
                                                     Qelvane::Plugins::QelLog::DebugLevels::Info};
};

}  // namespace Game::Scripts::Controllers
