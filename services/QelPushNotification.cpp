/*
 * Connects the game to the push SDK: it starts the SDK, stores the ids it hands out, and builds
 * and posts notifications for later delivery. Calls go straight to the SDK, but its answers come
 * back through a poster to the main loop, and those made with ToMainThread are dropped there if
 * the client is gone. The constructor must succeed before registering or posting has any effect,
 * since both check sdkStarted_. Scheduling also needs the saved registration flag, so
 * RegisterForPushNotifications has to come first on a new installation.
 */
#include "services/QelPushNotification.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "core/config/GameConfig.h"
#include "core/gm/QelGm.h"
#include "core/models/QelPlayerData.h"
#include "engine/core/Time.h"
#include "engine/sdk/PushNotificationSdk.h"

namespace Qelvane::Plugins::QelPush {
namespace {

using Game::Scripts::Models::GameConfig;
using Models::QelPlayerData;
using QelGameMaster::QelGm;

// Looked up anew at each use and null when there is no SDK, so callers check the result before
// using it.
engine::PushNotificationSdk* Sdk() { return engine::PushNotificationSdk::Current(); }

// This text becomes the external user id at the push service. BuildNotification addresses its
// recipient by the same decimal form, so the two must stay alike for a notification to find its
// player.
std::string PlayerIdText() { return std::to_string(QelGm::PlayerId()); }

}  // namespace

// The shared cell holds a plain pointer to this client, and its weak copies expire when the client
// is destroyed. Each early return leaves sdkStarted_ false, which turns later registering and
// posting into no-ops.
QelPushNotification::QelPushNotification() : self_(std::make_shared<QelPushNotification*>(this)) {
  engine::MainThreadDispatcher* dispatcher = engine::MainThreadDispatcher::Current();
  if (dispatcher == nullptr) {
    Log.Error("There is no main-thread dispatcher to bring the push SDK's answers to the game; push stays off.");
    return;
  }
  engine::PushNotificationSdk* sdk = Sdk();
  if (sdk == nullptr) {
    Log.Error("There is no push SDK; push stays off.");
    return;
  }
  // Taken before StartInit, because the callback passed there copies the poster.
  mainThread_ = dispatcher->GetPoster();
  // The game asks for permission itself, and a notification arriving during play is not put over it.
  const engine::PushSdkSettings settings{.autoPrompt = false, .inAppLaunchUrls = true, .displayInForeground = false};
  // The callback captures the poster and not the client: HandleNotificationOpened and its event
  // are static, so an opened notification is still announced when this client is gone. The result
  // is copied into the posted function because the reference belongs to the SDK's call.
  sdkStarted_ = sdk->StartInit(GameConfig::Instance().PushSdkKey(), settings,
                               [poster = mainThread_](const engine::PushNotificationOpenedResult& result) {
                                 poster.Post([result] { HandleNotificationOpened(result); });
                               });
  if (!sdkStarted_) {
    Log.Error("The push SDK did not start; push stays off.");
    return;
  }
  Log.Debug("Push SDK is initialized");
  // The handshake may come after the client is gone, so the callback holds a weak reference and
  // does nothing once it has expired.
  QelGm::DoAfterInitialized([self = std::weak_ptr<QelPushNotification*>(self_)] {
    if (self.expired()) return;
    if (engine::PushNotificationSdk* running = Sdk()) running->SetExternalUserId(PlayerIdText());
  });
}

QelPushNotification::~QelPushNotification() = default;

// The SDK's thread only queues the action; the check for a living client happens later, on the
// main loop. The lock keeps the pointer cell alive, not the client itself, so the client must be
// destroyed on the main loop too, or it could vanish between the check and the action.
std::function<void(QelPushNotification::ClientAction)> QelPushNotification::ToMainThread() const {
  return [poster = mainThread_, self = std::weak_ptr<QelPushNotification*>(self_)](ClientAction action) {
    poster.Post([self, action = std::move(action)] {
      if (auto client = self.lock()) action(**client);
    });
  };
}

bool QelPushNotification::RegisteredToPushNotification() { return QelPlayerData::PushRegistered(); }

void QelPushNotification::RegisterForPushNotifications() {
  if (!sdkStarted_) return;
  engine::PushNotificationSdk* sdk = Sdk();
  if (sdk == nullptr) return;
  if (!RegisteredToPushNotification()) {
    Log.Debug("Register for push");
    sdk->RegisterForPushNotifications();
    QelPlayerData::SetPushRegistered(true);
  }
  // Both strings are copied into the action, since it runs on the main loop after the SDK's call,
  // and the references it gave, may have ended.
  sdk->IdsAvailable([toMain = ToMainThread()](const std::string& pushServiceId, const std::string& pushToken) {
    toMain([pushServiceId, pushToken](QelPushNotification& client) { client.IdsAvailable(pushServiceId, pushToken); });
  });
}

void QelPushNotification::IdsAvailable(const std::string& pushServiceId, const std::string& pushToken) {
  Log.Debug("Push service id: " + pushServiceId);
  Log.Debug("Push token: " + pushToken);
  // A pair with one id missing is neither stored nor announced, so a complete pair from an earlier
  // answer stays in place.
  if (pushServiceId.empty() || pushToken.empty()) {
    Log.Warning("Push info is INCOMPLETE! Do Not send to server");
    return;
  }
  QelPlayerData::SetPushServiceId(pushServiceId);
  QelPlayerData::SetPushToken(pushToken);
  if (engine::PushNotificationSdk* sdk = Sdk()) sdk->SetExternalUserId(PlayerIdText());
  // Raised after both ids are stored, because QelGmReporting reads the token back from the player
  // data when it hears of them.
  pushAttributesAvailable_.Raise(pushServiceId, pushToken);
}

void QelPushNotification::HandleNotificationOpened(const engine::PushNotificationOpenedResult& result) {
  // The body is the player's own message; it is written only while the debug log is on.
  Log.Debug("HandleNotificationOpened:" + result.body);
  // A notification without data raises nothing. Listeners get references into the posted result,
  // so they must copy what they want to keep.
  if (result.additionalData) notificationOpened_.Raise(*result.additionalData, result.actionId);
}

engine::json::Object QelPushNotification::BuildNotification(const std::string& templateId, int64_t playerId,
                                                            engine::DateTime sendAfterUtc,
                                                            const engine::json::Object* extraParams) {
  const GameConfig& config = GameConfig::Instance();
  engine::json::Object message;
  message.Set("template_id", templateId);
  message.Set("include_external_user_ids", engine::json::Array{engine::json::Value(std::to_string(playerId))});
  message.Set("send_after", sendAfterUtc.ToString("U"));
  message.Set("ios_badgeType", "Increase");
  message.Set("ios_badgeCount", 1);
  message.Set("android_led_color", config.AndoridLedColor);
  message.Set("android_accent_color", config.AndoridAccentColor);
  if (extraParams == nullptr) return message;
  for (const auto& [key, value] : extraParams->Members()) {
    // Each key set above must also be listed in kMessageKeys, or an extra of that name would
    // silently replace it. An extra "send_after", for example, is skipped with a warning, while a
    // key not in the list is added.
    if (std::find(std::begin(kMessageKeys), std::end(kMessageKeys), key) != std::end(kMessageKeys)) {
      Log.Warning("The extra parameter \"" + key + "\" would replace the notification's own; it is left out.");
      continue;
    }
    message.Set(key, value);
  }
  return message;
}

void QelPushNotification::SchedulePushNotification(const std::string& templateKey, engine::TimeSpan delay,
                                                   const engine::json::Object* extraParams) {
  Log.Debug("Schedule notification");
  if (!RegisteredToPushNotification()) return;
  const auto& templates = GameConfig::Instance().PushNotificationTemplates;
  const auto found = templates.find(templateKey);
  // A template without an id at the push service is as good as unknown.
  if (found == templates.end() || found->second.empty()) return;
  Log.Debug("Template key: " + templateKey);
  // The delay becomes a fixed UTC time: a call at 12:00 with a delay of two hours asks for 14:00.
  SendPushNotification(BuildNotification(found->second, QelGm::PlayerId(), engine::Time::UtcNow() + delay, extraParams));
}

void QelPushNotification::SendPushNotification(engine::json::Object notification) {
  // Repeated here because this method is public and can be called without going through
  // SchedulePushNotification.
  if (!sdkStarted_ || !RegisteredToPushNotification()) return;
  engine::PushNotificationSdk* sdk = Sdk();
  if (sdk == nullptr) return;
  auto toMain = ToMainThread();
  sdk->PostNotification(
      std::move(notification),
      [toMain](const std::string&) { toMain([](QelPushNotification&) { Log.Debug("Push is scheduled"); }); },
      [toMain](const std::string&) { toMain([](QelPushNotification&) { Log.Debug("Push CAN NOT be scheduled"); }); });
}

void QelPushNotification::SetSubscription(bool isSubscribed) {
  Log.Debug(std::string("Set subscription: ") + (isSubscribed ? "True" : "False"));
  // The choice is saved even when push is off; the SDK hears of it only if it was started.
  QelPlayerData::SetPushSubscribed(isSubscribed);
  if (engine::PushNotificationSdk* sdk = Sdk(); sdk != nullptr && sdkStarted_) sdk->SetSubscription(isSubscribed);
}

}  // namespace Qelvane::Plugins::QelPush
