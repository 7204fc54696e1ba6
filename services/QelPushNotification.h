#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "engine/base/TimeSpan.h"
#include "engine/json/Value.h"
#include "engine/sdk/MainThreadDispatcher.h"
#include "framework/log/QelLog.h"

namespace engine {
struct PushNotificationOpenedResult;
}

namespace Qelvane::Plugins::QelPush {

/// The game's client of the push SDK: starts it, registers the device once, learns the push service id and token,
/// sets the subscription, schedules notifications from templates and reports opened notifications. The SDK
/// answers on its own thread; every answer is handled on the main loop, and answers still on their way when the
/// client goes are dropped. Created and owned by the push controller.
class QelPushNotification {
 public:
  /// The keys a scheduled notification's message starts with, in order; extras may not repeat them.
  static constexpr const char* kMessageKeys[] = {"template_id",      "include_external_user_ids",
                                                 "send_after",       "ios_badgeType",
                                                 "ios_badgeCount",   "android_led_color",
                                                 "android_accent_color"};

  /// Starts the SDK with the configuration's app id (no automatic prompt, launch URLs inside the app, nothing
  /// shown in front of the app) and, once the handshake has given a player id, tells it that id. Without a
  /// main-thread dispatcher or a push SDK it logs why and push stays off.
  QelPushNotification();
  ~QelPushNotification();
  QelPushNotification(const QelPushNotification&) = delete;
  QelPushNotification& operator=(const QelPushNotification&) = delete;

  /// Raised on the main loop with the push service id and the push token once both are known and stored.
  engine::EventView<std::string, std::string> PushAttributesAvailable() { return pushAttributesAvailable_.View(); }
  /// Raised on the main loop when the player opens a notification that carries data: (the data, the id of the
  /// button chosen, empty for the notification itself).
  static engine::EventView<const engine::json::Object&, const std::string&> NotificationOpened() {
    return notificationOpened_.View();
  }

  /// Whether the device was registered for push (saved; set when registration is asked, not when it ends).
  static bool RegisteredToPushNotification();
  /// Registers the device once per installation, then asks the SDK for the ids in every case.
  void RegisterForPushNotifications();
  /// Schedules the notification of the template key to be sent after the delay, with the extra parameters after
  /// the message's own keys; silently nothing on an unregistered device or for an unknown key.
  void SchedulePushNotification(const std::string& templateKey, engine::TimeSpan delay,
                                const engine::json::Object* extraParams = nullptr);
  /// Posts the message on a registered device; the answer is only logged.
  void SendPushNotification(engine::json::Object notification);
  /// Saves the subscription and hands it to the SDK.
  void SetSubscription(bool isSubscribed);

  /// The message of a scheduled notification: the template id, the player as the one recipient, the send time in
  /// the invariant universal full form, the badge and colour keys, then the extras in their order; an extra that
  /// repeats one of the message's own keys is logged and left out.
  static engine::json::Object BuildNotification(const std::string& templateId, int64_t playerId,
                                                engine::DateTime sendAfterUtc,
                                                const engine::json::Object* extraParams);

  static inline QelLog::QelLog Log{"QelPushNotification", QelLog::DebugLevels::Debug};

 private:
  void IdsAvailable(const std::string& pushServiceId, const std::string& pushToken);
  static void HandleNotificationOpened(const engine::PushNotificationOpenedResult& result);
  using ClientAction = std::function<void(QelPushNotification&)>;
  /// What the SDK's thread calls to hand an action to the main loop, where it is dropped when this client is gone
  /// by then; it holds no reference to the client, so it is safe on any thread at any time.
  std::function<void(ClientAction)> ToMainThread() const;

  engine::MainThreadDispatcher::Poster mainThread_;
  bool sdkStarted_ = false;
  // Answers on their way check it, so none reaches a client that is gone.
  std::shared_ptr<QelPushNotification*> self_;
  engine::Event<std::string, std::string> pushAttributesAvailable_;
  static inline engine::Event<const engine::json::Object&, const std::string&> notificationOpened_;
};

}  // namespace Qelvane::Plugins::QelPush
