#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/sdk/SdkWorker.h"

namespace engine {

/// Where the attribution service says an install came from.
struct AttributionRecord {
  std::string trackerName;
  std::string trackerToken;
  std::string network;
  std::string campaign;
  std::string adGroup;
  std::string creative;
  std::string clickLabel;
  /// The device's attribution id.
  std::string adid;
};

/// What the attribution SDK is started with. The callbacks run on the SDK's worker thread, never on the main loop.
struct AttributionConfig {
  enum class Environment { Sandbox, Production };

  /// The app's token at the attribution service: 12 lowercase letters and digits. Never logged.
  std::string appToken;
  Environment environment = Environment::Sandbox;
  /// The SDK's own log output is suppressed.
  bool suppressLogOutput = false;
  bool sendInBackground = false;
  bool eventBuffering = false;
  /// Deferred deep links are opened by the SDK once reported.
  bool openDeferredDeeplinks = true;
  /// A session reached the service; with the device's attribution id.
  std::function<void(const std::string& adid)> sessionSuccess;
  /// A session did not reach the service; the SDK stays off until started again.
  std::function<void()> sessionFailure;
  /// A deep link the install was made through, with its address.
  std::function<void(const std::string& uri)> deferredDeeplink;
  /// Where the install came from, once known and at each change; empty when the service sent no attribution.
  /// Without this callback no attribution is delivered.
  std::function<void(const std::optional<AttributionRecord>& attribution)> attributionChanged;
};

/// The platform's attribution SDK. This desktop stand-in answers from a script, the way the real service would:
/// a session after each start (which can be told to fail), then the attribution after a delay and an optional
/// deferred deep link, all delivered from the SDK's own worker thread. It logs what it is asked (never the app
/// token, the attribution id or the attribution itself). Owned by the bring-up; its destructor drops what has not
/// been delivered and joins the worker, so no callback runs after it.
class AttributionSdk {
 public:
  /// How the simulated service answers.
  struct Script {
    /// The device's attribution id the service hands out.
    std::string adid;
    /// Sessions that fail before one succeeds.
    int failedSessions = 0;
    /// Attribution callbacks after the first successful session, in order; empty for none at all, an empty entry
    /// for a callback without an attribution.
    std::vector<std::optional<AttributionRecord>> attributions;
    /// Wait before each attribution callback.
    std::chrono::milliseconds attributionDelay{0};
    /// The address of a deferred deep link, reported after the attributions; empty for none.
    std::string deferredDeeplink;
  };

  /// An organic install with a fresh attribution id, attributed half a second after its first session.
  static Script OrganicInstall();

  /// Becomes current.
  explicit AttributionSdk(Script script = OrganicInstall());
  ~AttributionSdk();
  AttributionSdk(const AttributionSdk&) = delete;
  AttributionSdk& operator=(const AttributionSdk&) = delete;

  /// The SDK of the running program, or null. Main thread only.
  static AttributionSdk* Current();

  /// Starts a session with the configuration. Refused (false, logged) for an app token that is not 12 lowercase
  /// letters and digits, and while a session is running or has succeeded; a failed session may be started again.
  bool Start(AttributionConfig config);
  /// Tracks the event of the token; refused (logged) before a start and for an empty token.
  void TrackEvent(const std::string& eventToken);
  /// Tracks the revenue of one ad impression: the ad-mediation SDK's record (JSON text) with the source id this
  /// SDK gives that mediation SDK; refused (logged, without the record) before a start and for an empty record.
  void TrackAdRevenue(const std::string& source, const std::string& impressionJson);
  /// The device's attribution id; empty until a session has succeeded.
  std::string Adid() const;

  /// Event tokens tracked so far, in order.
  const std::vector<std::string>& TrackedEvents() const { return trackedEvents_; }
  /// Ad revenue tracked so far, in order: (source, record).
  const std::vector<std::pair<std::string, std::string>>& TrackedAdRevenue() const { return trackedAdRevenue_; }
  /// Starts asked for, refused ones included.
  int StartCount() const { return startCount_; }
  /// Delivers every callback still waiting, at once (the script's delays are skipped), and returns when the worker
  /// has run them all, those they lead to included (test script).
  void DeliverPendingCallbacks();

 private:
  enum class SessionState { Off, Running, Failed };

  void RunSession(const AttributionConfig& config);

  const Script script_;
  std::vector<std::string> trackedEvents_;
  std::vector<std::pair<std::string, std::string>> trackedAdRevenue_;
  int startCount_ = 0;

  mutable std::mutex mutex_;
  SessionState session_ = SessionState::Off;
  int failuresLeft_ = 0;
  bool firstSessionDone_ = false;
  std::string adid_;
  // Last, so that it is joined before anything its tasks touch goes.
  SdkWorker worker_;
};

}  // namespace engine
