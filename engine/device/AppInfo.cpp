#include "engine/device/AppInfo.h"

namespace engine::AppInfo {
namespace {

// Raised with every release; the backend compares it with its minimum client version.
constexpr std::string_view kVersion = "1.0";

}  // namespace

std::string_view ProductName() { return "zintar"; }

std::string_view Version() { return kVersion; }

RuntimePlatform Platform() {
#if defined(__ANDROID__)
  return RuntimePlatform::Android;
#elif defined(__APPLE__) && defined(__ENVIRONMENT_IPHONE_OS_VERSION_MIN_REQUIRED__)
  return RuntimePlatform::IPhonePlayer;
#else
  return RuntimePlatform::Desktop;
#endif
}

}  // namespace engine::AppInfo
