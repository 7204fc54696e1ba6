#pragma once

#include <functional>

#include "engine/base/Event.h"
#include "framework/log/QelLog.h"
#include "framework/utility/Singletons.h"

namespace Qelvane::Controllers {

/// Starts the social-network SDK once a backend handshake has given the game settings, and tells who waits for it
/// when the SDK is up.
class SocialSdkController : public Plugins::Utility::Singleton<SocialSdkController> {
 public:
  /// Raised when a start has finished, with whether the SDK is up.
  static engine::EventView<bool> Initialized();
  /// Whether the social-network SDK reports itself started.
  static bool IsInitialized();
  /// Runs the action now when the SDK is up; otherwise once, on the next Initialized(true).
  static void DoAfterSocialSdkInitialized(std::function<void()> action);

  /// Queues the SDK start behind the backend handshake; an SDK already up is only activated. A broken SDK's
  /// exception reaches the caller when the handshake has already succeeded.
  void Initialize();

 private:
  friend class Plugins::Utility::Singleton<SocialSdkController>;
  SocialSdkController() = default;

  void StartSdk();
  void OnInitialize();
  void InitCallback();

  Plugins::QelLog::QelLog log_{"SocialSdkController", Plugins::QelLog::DebugLevels::Info};
};

}  // namespace Qelvane::Controllers
