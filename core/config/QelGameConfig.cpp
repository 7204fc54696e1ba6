/*
 * Keeps the one set of deployment settings for the run and answers what the backend needs to know
 * about this client. The settings are checked once, when they are installed, and readers get
 * references into the stored copy, so installation has to come before the first read that depends
 * on it. The platform, build type and version answers are worked out again on every call. The two
 * version functions read the same text but part ways when it is no number.
 */
#include "core/config/QelGameConfig.h"

#include "core/GameBaseController.h"
#include "core/config/BackendUrl.h"
#include "core/config/StoreUrl.h"
#include "engine/base/Log.h"
#include "engine/base/NumberFormat.h"
#include "engine/device/AppInfo.h"

namespace Qelvane::Models {
namespace {

// Built on the first call, so it can be used however early that call comes. Installing assigns
// into this same object, so references handed out earlier stay valid but show the new values.
DeploymentSettings& Installed() {
  static DeploymentSettings settings;
  return settings;
}

bool OnPhone() {
  engine::RuntimePlatform platform = engine::AppInfo::Platform();
  return platform == engine::RuntimePlatform::Android || platform == engine::RuntimePlatform::IPhonePlayer;
}

void CheckBackendUrl(std::string& url, const char* which) {
  // An empty URL counts as not configured, which is no error and is not logged.
  if (url.empty()) return;
  BackendUrl checked = BackendUrl::Check(url);
  if (!checked.error.empty()) {
    engine::Log::Error(std::string("The ") + which + " backend URL is refused: " + checked.error +
                       ". Without a backend URL every backend request fails at once and the game runs offline.");
  }
  // Runs after a refusal too: the text that failed is replaced by what the check returns.
  url = std::move(checked.url);
}

void CheckStoreHost(std::string& host, const char* which) {
  if (host.empty() || IsValidStoreHost(host)) return;
  // The host is percent-encoded for the log, so a space or line break in a bad value shows up as
  // %20 or %0A.
  engine::Log::Error(std::string("The ") + which + " store host '" + PercentEncode(host) +
                     "' is refused: only a bare host name such as store.example.com is allowed.");
  host.clear();
}

}  // namespace

void QelGameConfig::SetDeploymentSettings(DeploymentSettings settings, std::string_view backendUrlOverride) {
  // The override goes in before the checks, so a URL from the command line has to pass them as
  // well.
  if (!backendUrlOverride.empty()) {
    settings.productionBackendUrl = std::string(backendUrlOverride);
    settings.developmentBackendUrl = std::string(backendUrlOverride);
  }
  CheckBackendUrl(settings.productionBackendUrl, "production");
  CheckBackendUrl(settings.developmentBackendUrl, "development");
  CheckStoreHost(settings.androidStoreHost, "Android");
  CheckStoreHost(settings.iosStoreHost, "iOS");
  Installed() = std::move(settings);
}

const DeploymentSettings& QelGameConfig::Deployment() { return Installed(); }

const std::string& QelGameConfig::QelReportingServerUrl() {
  // Both conditions must hold for the development URL: a debug build on a desktop still talks to
  // production.
  return Environment() == 1 && OnPhone() ? Installed().developmentBackendUrl : Installed().productionBackendUrl;
}

int QelGameConfig::PlatformId() {
  switch (engine::AppInfo::Platform()) {
    case engine::RuntimePlatform::IPhonePlayer: return 1;
    case engine::RuntimePlatform::Android: return 2;
    case engine::RuntimePlatform::Desktop: break;
  }
  return Qelvane::Controllers::GameBaseController::SimulatePlatform;
}

uint8_t QelGameConfig::Environment() {
#ifdef NDEBUG
  return 3;
#else
  return 1;
#endif
}

float QelGameConfig::ClientVersion() {
  float version = 0.0f;
  if (!engine::NumberFormat::TryParseFloat(engine::AppInfo::Version(), version))
    engine::Log::Error("The application version '" + std::string(engine::AppInfo::Version()) +
                       "' is not a decimal number; the client version counts as 0.");
  return version;
}

bool QelGameConfig::IsClientOlderThan(float minimum) { return IsClientOlderThan(minimum, engine::AppInfo::Version()); }

bool QelGameConfig::IsClientOlderThan(float minimum, std::string_view versionText) {
  float version = 0.0f;
  if (!engine::NumberFormat::TryParseFloat(versionText, version)) {
    engine::Log::Warning("The application version '" + std::string(versionText) +
                         "' is not a decimal number; the client counts as up to date.");
    return false;
  }
  // The comparison is strict: with a minimum of 1.3, a client at 1.25 is older and one at 1.3 is
  // not.
  return minimum > version;
}

std::string QelGameConfig::AppName() const { return std::string(engine::AppInfo::ProductName()); }

}  // namespace Qelvane::Models
