#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/base/Event.h"
#include "engine/sdk/AttributionSdk.h"
#include "engine/sdk/MainThreadDispatcher.h"
#include "framework/log/QelLog.h"
#include "framework/utility/Singletons.h"

namespace Qelvane::Controllers {

/// Starts the attribution SDK once a connection has been seen, stores the device's attribution id, turns the
/// attribution result into the deep-link check result and tracks named analytics events through the SDK. Only a
/// launch without a stored attribution id waits for the SDK's attribution; a later launch settles as organic at
/// once and keeps the stored id.
class AttributionController : public Plugins::Utility::Singleton<AttributionController> {
 public:
  /// Raised on the main thread each time an attribution result has been processed, with the stored id.
  static engine::EventView<std::string> ReceivedAttributionId();
  /// Whether an attribution result has been processed in this run.
  static bool IsReceivedAttributionId();
  /// Runs the action now when the attribution id is known; otherwise once, on the next ReceivedAttributionId.
  static void DoAfterReceivingAttributionIdCallback(std::function<void()> action);

  /// Starts the SDK with the configured app token. Called once, by the root, after the first connection.
  void Initialize();
  /// The SDK's attribution callback, from any thread: the processing is handed to the main loop.
  void OnAttributionChanged(std::optional<engine::AttributionRecord> attribution);
  /// Tracks the SDK event of the name's token in GameConfig::AttributionEventDictionary; other names are ignored.
  void LogEvent(const std::string& eventName);

 private:
  friend class Plugins::Utility::Singleton<AttributionController>;
  AttributionController() = default;

  engine::AttributionConfig BuildConfig(std::string appToken, bool waitForAttribution);
  /// What a launch that does not wait for the SDK settles with: organic, with the stored id kept when there is one.
  engine::AttributionRecord MadeUpOrganic() const;
  void ProcessAttribution(const std::optional<engine::AttributionRecord>& attribution);
  void SessionSuccess(const std::string& adid);
  void SessionFailed();
  void DeferredDeeplinkCallback();

  bool initialized_ = false;
  bool isReceivedAttributionId_ = false;
  engine::MainThreadDispatcher::Poster mainThread_;
  // Kept to start the SDK again after a failed session.
  std::optional<engine::AttributionConfig> config_;
  Plugins::QelLog::QelLog log_{"AttributionController", Plugins::QelLog::DebugLevels::Info};
};

}  // namespace Qelvane::Controllers
