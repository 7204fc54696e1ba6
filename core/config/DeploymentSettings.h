#pragma once

#include <filesystem>
#include <string>
#include <tuple>

#include "engine/json/Record.h"

namespace Qelvane::Models {

/// The settings of one installation that the code does not carry: backend addresses, store hosts and SDK ids.
/// They live in config.json in the data folder; an empty value means "not configured". Most have no built-in
/// value; a member the file leaves out keeps the built-in one.
struct DeploymentSettings {
  /// Base URL of the production backend.
  std::string productionBackendUrl;
  /// Base URL of the development backend, used by debug builds on phones.
  std::string developmentBackendUrl;
  /// Host of the Android store, whose details page shows the app.
  std::string androidStoreHost;
  /// Host of the iOS store, whose app page shows the app.
  std::string iosStoreHost;
  /// The social-network SDK application id.
  std::string socialAppId;
  /// The push-notification SDK application id.
  std::string pushSdkKey;
  /// Push-service template id of the "Test" notification.
  std::string pushTemplateTest;
  /// Push-service template id of the "HourlyReward" notification.
  std::string pushTemplateHourlyReward;
  /// The attribution SDK's app token (12 lowercase letters and digits); never logged.
  std::string attributionAppToken = "qk2wd7rn0x4p";
  /// The ad-mediation SDK's ad-unit id of the bottom banner.
  std::string adBannerUnitId;
  /// The ad-mediation SDK's ad-unit id of the interstitial.
  std::string adInterstitialUnitId;
  /// The ad-mediation SDK's ad-unit id of the rewarded video.
  std::string adRewardedVideoUnitId;
  /// The user id the rewarded adapter of one ad network needs; never logged.
  std::string adAdapterUserId;
  /// The attribution SDK's source id for revenue reported by the ad-mediation SDK.
  std::string adRevenueSource;

  /// Reads config.json from the folder; the file is always written whole, through a temporary file renamed into
  /// place. On first start it writes the file with the built-in values. A file proven unreadable (not JSON, not a
  /// regular file, too long) is moved aside to "config.json.unreadable-<time>" and written fresh; one that
  /// cannot be opened is left as it is. Either is logged, and the built-in values are used.
  static DeploymentSettings LoadOrCreate(const std::filesystem::path& dataFolder);

  /// The JSON members of config.json.
  static constexpr auto JsonFields() {
    using engine::json::Field;
    return std::tuple{Field("productionBackendUrl", &DeploymentSettings::productionBackendUrl),
                      Field("developmentBackendUrl", &DeploymentSettings::developmentBackendUrl),
                      Field("androidStoreHost", &DeploymentSettings::androidStoreHost),
                      Field("iosStoreHost", &DeploymentSettings::iosStoreHost),
                      Field("socialAppId", &DeploymentSettings::socialAppId),
                      Field("pushSdkKey", &DeploymentSettings::pushSdkKey),
                      Field("pushTemplateTest", &DeploymentSettings::pushTemplateTest),
                      Field("pushTemplateHourlyReward", &DeploymentSettings::pushTemplateHourlyReward),
                      Field("attributionAppToken", &DeploymentSettings::attributionAppToken),
                      Field("adBannerUnitId", &DeploymentSettings::adBannerUnitId),
                      Field("adInterstitialUnitId", &DeploymentSettings::adInterstitialUnitId),
                      Field("adRewardedVideoUnitId", &DeploymentSettings::adRewardedVideoUnitId),
                      Field("adAdapterUserId", &DeploymentSettings::adAdapterUserId),
                      Field("adRevenueSource", &DeploymentSettings::adRevenueSource)};
  }
};

}  // namespace Qelvane::Models
