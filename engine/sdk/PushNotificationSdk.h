#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Value.h"
#include "engine/sdk/SdkWorker.h"

namespace engine {

/// How the push SDK behaves once started.
struct PushSdkSettings {
  /// The SDK asks the player for permission by itself at start.
  bool autoPrompt = true;
  /// Launch URLs of notifications opened inside the app open inside the app.
  bool inAppLaunchUrls = false;
  /// Notifications that arrive while the app is in front are shown.
  bool displayInForeground = true;
};

/// A notification the player opened.
struct PushNotificationOpenedResult {
  /// The notification's text.
  std::string body;
  /// The data the sender attached; none when it attached nothing.
  std::optional<json::Object> additionalData;
  /// The id of the button the player chose; empty for a tap on the notification itself.
  std::string actionId;
};

/// The platform's push-notification SDK. This desktop stand-in answers as the push service would: registration
/// takes a while, the ids come after it (the token only once the device is registered and permission is given), a
/// posted notification is accepted or refused later, and a notification the player opens is reported to the opened
/// handler. Every callback runs on the SDK's own thread, never on the main loop. It logs what it is asked, never
/// the push token nor a notification's content. Owned by the bring-up; its destructor drops what has not been
/// delivered and joins its thread, so no callback runs after it. The newest one is current.
class PushNotificationSdk {
 public:
  using OpenedHandler = std::function<void(const PushNotificationOpenedResult& result)>;
  /// (push service user id, push token).
  using IdsHandler = std::function<void(const std::string& userId, const std::string& pushToken)>;
  /// The service's reply text, or its error text.
  using PostHandler = std::function<void(const std::string& reply)>;

  /// How the simulated service answers.
  struct Script {
    /// The device's user id at the push service, known from the start.
    std::string userId;
    /// The token the service hands out once the device is registered.
    std::string pushToken;
    /// The player refuses permission: registration ends without a token.
    bool permissionRefused = false;
    /// From a registration request to the device being registered.
    std::chrono::milliseconds registrationDelay{300};
    /// From an ids request to its answer (after a registration under way).
    std::chrono::milliseconds idsDelay{50};
    /// From a post to its answer.
    std::chrono::milliseconds postDelay{200};
  };

  /// A device with fresh ids whose player allows notifications.
  static Script AnyDevice();

  /// Becomes current.
  explicit PushNotificationSdk(Script script = AnyDevice());
  ~PushNotificationSdk();
  PushNotificationSdk(const PushNotificationSdk&) = delete;
  PushNotificationSdk& operator=(const PushNotificationSdk&) = delete;

  /// The SDK of the running program, or null. Main thread only.
  static PushNotificationSdk* Current();

  /// Starts the SDK for the app id; refused (false, logged) for an empty app id and when started already.
  bool StartInit(const std::string& appId, PushSdkSettings settings, OpenedHandler opened);
  /// Asks the platform to register the device; with the automatic prompt off this is when permission is asked.
  void RegisterForPushNotifications();
  /// Asks for the device's ids; the handler runs once a registration under way has ended, with an empty token when
  /// the device is not registered or permission was refused.
  void IdsAvailable(IdsHandler handler);
  /// Posts a notification message (keys as the push service reads them). It is refused before a start, before the
  /// device is registered, without a "template_id" text, without a non-empty "include_external_user_ids" list of
  /// texts, without a "send_after" text, and when the script says so; otherwise accepted.
  void PostNotification(json::Object message, PostHandler success, PostHandler failure);
  /// Whether notifications reach the device.
  void SetSubscription(bool subscribed);
  /// The id under which the game's backend addresses this device.
  void SetExternalUserId(const std::string& externalUserId);

  /// Whether a start succeeded.
  bool IsStarted() const;
  /// The settings of the start.
  PushSdkSettings Settings() const;
  /// Whether registration was requested.
  bool RegistrationRequested() const;
  /// Whether the device is registered.
  bool IsRegistered() const;
  /// The last subscription set; none before one.
  std::optional<bool> Subscribed() const;
  /// The last external user id set; empty before one.
  std::string ExternalUserId() const;
  /// How many times the external user id was set.
  int ExternalUserIdCount() const;
  /// Ids requests so far.
  int IdsRequestCount() const;
  /// Messages posted so far, refused ones included, in order.
  std::vector<json::Object> PostedMessages() const;

  /// The service refuses the next post with this error (test script; one per post).
  void FailNextPost(std::string error);
  /// The player opens a notification: the opened handler runs on the SDK's thread (test script); ignored before a
  /// start.
  void OpenNotification(PushNotificationOpenedResult result);
  /// Delivers every callback still waiting, at once (the script's delays are skipped), and returns when they have
  /// all run (test script).
  void DeliverPendingCallbacks() { worker_.DeliverPending(); }

 private:
  /// Why the service refuses the message; empty when it takes it.
  std::string RefusalOf(const json::Object& message);

  const Script script_;
  mutable std::mutex mutex_;
  bool started_ = false;
  PushSdkSettings settings_;
  OpenedHandler opened_;
  bool registrationRequested_ = false;
  bool registered_ = false;
  SdkWorker::Clock::time_point registeredAt_{};
  std::optional<bool> subscribed_;
  std::string externalUserId_;
  int externalUserIdCount_ = 0;
  int idsRequests_ = 0;
  std::vector<json::Object> posted_;
  std::deque<std::string> postFailures_;
  // Last, so that it is joined before anything its tasks touch goes.
  SdkWorker worker_;
};

}  // namespace engine
