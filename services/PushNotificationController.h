#pragma once

#include <memory>
#include <string>

#include "core/remote/RemoteVariable.h"
#include "engine/base/Color.h"
#include "engine/base/Event.h"
#include "engine/base/TimeSpan.h"
#include "engine/device/AppInfo.h"
#include "engine/json/Value.h"
#include "framework/log/QelLog.h"
#include "framework/utility/Singletons.h"

namespace Qelvane::Plugins::QelGameMaster {
class QelGmGameSettings;
}
namespace Qelvane::Plugins::QelPush {
class QelPushNotification;
}

namespace Game::Scripts::Controllers {

/// Decides whether push is on, creates the push client, asks the player for permission on iOS (after every few
/// finished matches, on the result panel) and schedules the game's notifications. Nothing in the game starts it:
/// until Initialize runs there is no client and every scheduling request is refused with an error. Lives for the
/// whole run; the client lives as long as it.
class PushNotificationController : public Qelvane::Plugins::Utility::Singleton<PushNotificationController> {
 public:
  /// The permission popup's icon.
  static constexpr const char* kIconSprite = "UI/PushNotification/notificationicon";
  /// The permission popup's buttons.
  static constexpr engine::Color kAcceptColor{0.32f, 0.8f, 0.32f, 1.0f};
  static constexpr engine::Color kLaterColor{0.99607843f, 0.69803923f, 0.0f, 1.0f};
  static constexpr engine::Color kNoThanksColor{1.0f, 0.0f, 1.0f, 1.0f};
  /// Terms of the permission popup.
  static constexpr const char* kDescriptionTerm = "PushNotifications/Description";
  static constexpr const char* kYesTerm = "PushNotifications/Yes";
  static constexpr const char* kLaterTerm = "PushNotifications/Later";
  static constexpr const char* kNoThanksTerm = "PushNotifications/NoThanks";

  ~PushNotificationController();

  /// Once the handshake has succeeded: unless "pushEnabled" or the backend's push switch is off, creates the client,
  /// then on iOS waits for the result panel to ask for permission, and elsewhere registers and subscribes a device
  /// not registered yet, without asking. A second call is ignored.
  void Initialize();
  /// Schedules the notification of the template key after the delay through the client; without one, logs the
  /// refusal and schedules nothing.
  static void SendNotification(const std::string& templateKey, engine::TimeSpan delay,
                               const engine::json::Object* extraParams = nullptr);
  /// Offers the permission popup unless push is off, there is no client or the player answered already.
  void AskForPermission();
  /// On the result panel after every permissionInterval-th finished match, asks for permission.
  void OnPanelOpened(const std::string& activeContent);
  /// Once the player has answered, stops offering the popup.
  void OnPushAskedChanged();
  /// Removes the handlers the start added.
  void Dispose();

  /// Whether the client exists.
  bool IsInitialized() const { return client_ != nullptr; }
  /// The client; null until started.
  Qelvane::Plugins::QelPush::QelPushNotification* Client() const { return client_.get(); }
  /// Whether a push service id and a push token are both stored.
  static bool IsPushAttributesAvailable();
  /// Raised with the push service id and the push token when the client has stored them.
  static engine::EventView<std::string, std::string> PushAttributesAvailable() {
    return pushAttributesAvailable_.View();
  }

  /// The platform the start goes by: the build's own, unless a test forces another before Initialize.
  engine::RuntimePlatform Platform = engine::AppInfo::Platform();
  /// Remote "pushEnabled", default true.
  Qelvane::Plugins::QelGameMaster::RemoteSettings::RemoteBool PushEnabled{"pushEnabled", true};
  /// Remote "permissionInterval", default 5: finished matches between two offers of the permission popup.
  Qelvane::Plugins::QelGameMaster::RemoteSettings::RemoteInt PermissionInterval{"permissionInterval", 5};

  static inline Qelvane::Plugins::QelLog::QelLog Log{"PushNotificationController",
                                                     Qelvane::Plugins::QelLog::DebugLevels::Debug};

 private:
  friend class Qelvane::Plugins::Utility::Singleton<PushNotificationController>;
  PushNotificationController();

  void Start(const Qelvane::Plugins::QelGameMaster::QelGmGameSettings& gameSettings);
  void OnPushAttributesAvailable(const std::string& pushServiceId, const std::string& pushToken);

  bool initializeCalled_ = false;
  std::unique_ptr<Qelvane::Plugins::QelPush::QelPushNotification> client_;
  engine::Subscription attributesSubscription_;
  engine::Subscription pushAskedSubscription_;
  engine::Subscription panelOpenedSubscription_;
  static inline engine::Event<std::string, std::string> pushAttributesAvailable_;
};

}  // namespace Game::Scripts::Controllers
