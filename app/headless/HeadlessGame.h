#pragma once

#include <memory>

#include "engine/audio/AudioManager.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/localization/Localization.h"
#include "engine/net/HttpClient.h"
#include "engine/net/WallClockPacer.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/sdk/AttributionSdk.h"
#include "engine/sdk/AdMediationSdk.h"
#include "engine/sdk/MainThreadDispatcher.h"
#include "engine/sdk/PushNotificationSdk.h"
#include "engine/tween/TweenManager.h"

namespace app {

struct AppOptions;

/// The game brought up without a window on a virtual clock: the save in the options' data folder, the device services
/// with the forced reachability, the deployment settings, the authored texts, tweens, physics, the backend client, the
/// dispatcher that brings SDK callbacks onto the main loop, the simulated attribution SDK (an organic install), the
/// ad-mediation SDK, the simulated push SDK, the audio with the game's sounds and music (on the sound device given,
/// silent by default: the headless runner opens none), the game scene and the root object with the hub, whose creation
/// brings the application up. Frames advance the clock by exactly 1/60 s, as fast as the machine allows, but never
/// ahead of the wall clock while a request is in flight.
class HeadlessGame {
 public:
  /// Seconds of one frame.
  static constexpr double kFrameSeconds = 1.0 / 60.0;

  /// Frames that cover the simulated seconds.
  static long FramesFor(double seconds);

  /// Seeds the engine's generator (when the options carry a seed) and brings the game up, its sounds played on the
  /// sound device given.
  explicit HeadlessGame(const AppOptions& options, std::unique_ptr<engine::audio::AudioBackend> sound =
                                                       std::make_unique<engine::audio::SilentAudioBackend>());
  /// Quits through the normal quit path.
  ~HeadlessGame();
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  /// Advances the clock by one frame (or by the seconds given, as a window paced on real time does) and runs it.
  void Frame(double seconds = kFrameSeconds);
  /// The engine the game runs on; for the window's render step, input and focus.
  engine::Engine& GetEngine() { return engine_; }
  /// Frames run so far.
  long Frames() const { return frames_; }

 private:
  engine::VirtualClock clock_;
  engine::Engine engine_;
  engine::MainThreadDispatcher dispatcher_{engine_};
  engine::AdMediationSdk ads_{engine_, dispatcher_};
  // After the dispatcher, so that its worker is joined before the dispatcher goes.
  engine::AttributionSdk attribution_;
  engine::PushNotificationSdk push_;
  engine::PlayerPrefs prefs_;
  engine::Localization localization_;
  engine::tween::TweenManager tweens_{engine_};
  engine::PhysicsWorld physics_{engine_};
  engine::HttpClient http_{engine_};
  engine::WallClockPacer pacer_{clock_, http_};
  engine::audio::AudioManager audio_;
  long frames_ = 0;
};

}  // namespace app
