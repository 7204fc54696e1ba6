#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/config/DeploymentSettings.h"

namespace Qelvane::Models {

/// The framework's part of the configuration: the backend identity of this client (base URL, platform and
/// environment codes, client version) and the identity of the game, which the game's configuration overrides.
class QelGameConfig {
 public:
  virtual ~QelGameConfig() = default;
  QelGameConfig(const QelGameConfig&) = delete;
  QelGameConfig& operator=(const QelGameConfig&) = delete;

  /// Installs the deployment settings of this run; the bring-up calls it before the configuration is first used.
  /// A non-empty backendUrlOverride (the command line's) replaces both backend URLs. A backend URL or store host
  /// that does not pass its check is refused with an error and left empty: without a backend URL every backend
  /// request fails at once and the game runs offline.
  static void SetDeploymentSettings(DeploymentSettings settings, std::string_view backendUrlOverride = {});
  /// The installed deployment settings, each checked; the built-in values until installed.
  static const DeploymentSettings& Deployment();

  /// The backend base URL: the development one in a debug build on a phone, otherwise the production one; empty
  /// when none is configured.
  static const std::string& QelReportingServerUrl();
  /// The backend's platform code: 1 on iOS, 2 on Android, otherwise the root's SimulatePlatform.
  static int PlatformId();
  /// The backend's environment code: 1 in a debug build, 3 otherwise.
  static uint8_t Environment();
  /// The application version text as a number (invariant culture); 0, with an error, when it is not one.
  static float ClientVersion();
  /// Whether this build is older than the required minimum version.
  static bool IsClientOlderThan(float minimum);
  /// Whether a client of this version text is older than the minimum; a text that is not a decimal number counts
  /// as not older, with a log line, so a bad version never asks every launch for an update.
  static bool IsClientOlderThan(float minimum, std::string_view versionText);

  /// The application's product name.
  std::string AppName() const;
  /// Whether subscription mode is on; false until a handshake reply turns it on.
  bool IsSubscriptionModeActive() const { return isSubscriptionModeActive_; }

  /// The game's id at the backend; 0 here.
  virtual int GameId() const { return 0; }
  /// The app's store page address; empty here.
  virtual std::string StoreUrl() const { return {}; }
  /// The push-notification SDK application id; empty here.
  virtual std::string PushSdkKey() const { return {}; }
  /// The interface variation the screen managers use: "Default".
  virtual std::string UiVariation() const { return "Default"; }

 protected:
  QelGameConfig() = default;

  bool isSubscriptionModeActive_ = false;
};

}  // namespace Qelvane::Models
