#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/log/QelLog.h"

namespace engine {
class GlobalTextParameters;
}

namespace Qelvane::Controllers {

/// The root controller: it brings the application up in a fixed order when created and started, turns the platform's
/// pause, focus and quit into the process-wide events, applies the resolution live tuning asks for, and declares the
/// application initialised once the remote settings are ready. Exactly one root exists (the game's hub derives from
/// it) and it lives for the whole run; the events and settings are static.
class GameBaseController : public engine::Component {
 public:
  /// Raised when IsInitialized changes; in practice once, with true.
  static engine::EventView<bool> Initialized();
  /// The application was paused (true) or resumed (false).
  static engine::EventView<bool> PauseStateChanged();
  /// The application gained (true) or lost (false) focus.
  static engine::EventView<bool> FocusStateChanged();
  /// The application is quitting.
  static engine::EventView<> ApplicationQuit();

  /// False until the root declares the application initialised; never false again after that.
  bool IsInitialized() const { return isInitialized_; }
  /// Runs the action now when initialised; otherwise once, on Initialized(true), in queue order.
  void DoAfterInitialized(std::function<void()> action);

  /// The root object's global text parameters, found when the root is created; null when it has none.
  engine::GlobalTextParameters* GlobalTextParameters() const;

  /// Debug setting: the player data reports a first launch.
  static inline bool SimulateFirstSession = false;
  /// Debug setting: the attribution result is treated as a debug deep link.
  static inline bool SimulateDeeplink = false;
  /// Debug setting: the backend platform code reported on platforms other than iOS and Android.
  static inline int SimulatePlatform = 0;

 protected:
  /// The root alone sets the flag; the same value again raises nothing.
  void SetIsInitialized(bool value);

  /// Brings up connectivity, the player data, the configuration and the backend modules; overrides call it first.
  void OnCreate() override;
  /// Sets the screen to the tuner's initial resolution scaled by (quality + 8) / 18, rounded half to even;
  /// overrides call it first.
  virtual void OnQualitySettingsApplied(int qualitySetting);
  /// Starts player progress, the handshake and the services once online, and the wait for the remote settings.
  void OnStart() override;
  /// Stops following the tuner's applied levels.
  void OnDestroy() override;
  /// Stamps the last active time on a pause; raises PauseStateChanged once the first physics step has passed.
  void OnPause(bool paused) override;
  /// Raises FocusStateChanged once the first physics step has passed.
  void OnFocus(bool hasFocus) override;
  /// Stamps the last active time, then raises ApplicationQuit.
  void OnQuit() override;

  /// The root's logger: named after the runtime class, threshold Info.
  Plugins::QelLog::QelLog Log{"GameBaseController", Plugins::QelLog::DebugLevels::Info};

  static void RaisePauseStateChanged(bool paused);
  static void RaiseFocusStateChanged(bool hasFocus);
  static void RaiseApplicationQuit();

 private:
  void OnConnectionAvailable();
  void StartServices();
  void OnPostInitialize();

  // Set by the creation step until one physics step of real time has passed; pause and focus are dropped meanwhile.
  bool firstFrame_ = false;
  bool isInitialized_ = false;
  engine::Ref<engine::GlobalTextParameters> globalTextParameters_;
  // The Initialized handlers still waiting, by queue position; removed from the event with the root.
  std::map<uint64_t, engine::Subscription> afterInitialized_;
  uint64_t nextAfterInitializedKey_ = 0;
};

}  // namespace Qelvane::Controllers
