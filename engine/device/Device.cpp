/*
 * Keeps one process-wide set of platform services and hands out references to them. Install
 * replaces the whole set, normally one built by a function such as DesktopDeviceServices, and
 * Uninstall empties it. A getter that finds its slot empty fills it with a default, so callers get
 * a usable service whether or not Install has run. The data folder is handled in the same way when
 * the cache path is asked for.
 */
#include "engine/device/Device.h"

#include <string>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/device/FixedReachability.h"
#include "engine/device/LoggingStorePageOpener.h"
#include "engine/device/LoggingVibrator.h"
#include "engine/device/NoAdvertisingId.h"
#include "engine/device/SystemReachability.h"

namespace engine {
namespace {

DeviceServices& State() {
  // Built on first use, so it is ready even for calls made during static initialization.
  static DeviceServices services;
  return services;
}

// A service nobody installed gets its safe default, said once so that a forgotten install is visible.
template <class Default, class Interface>
Interface& OrDefault(std::unique_ptr<Interface>& slot, const char* what, const char* fallback) {
  if (!slot) {
    Log::Warning(std::string("No ") + what + " was installed on the device; " + fallback + ".");
    // Kept in the slot, so the warning isn't repeated until the services are replaced and later
    // callers get the same object.
    slot = std::make_unique<Default>();
  }
  return *slot;
}

}  // namespace

DeviceServices DesktopDeviceServices(std::filesystem::path dataFolder, ReachabilityMode mode) {
  DeviceServices services;
  switch (mode) {
    case ReachabilityMode::System:
      services.reachability = std::make_unique<SystemReachability>();
      break;
    case ReachabilityMode::Offline:
      services.reachability = std::make_unique<FixedReachability>(NetworkReachability::NotReachable);
      break;
    case ReachabilityMode::Online:
      services.reachability = std::make_unique<FixedReachability>(NetworkReachability::ReachableViaLocalAreaNetwork);
      break;
  }
  services.advertisingId = std::make_unique<NoAdvertisingId>();
  services.vibrator = std::make_unique<LoggingVibrator>();
  services.storePage = std::make_unique<LoggingStorePageOpener>();
  services.dataFolder = std::move(dataFolder);
  return services;
}

// Destroys the services held before, so references from the getters must not be kept across
// Install or Uninstall.
void Device::Install(DeviceServices services) { State() = std::move(services); }

void Device::Uninstall() { State() = DeviceServices{}; }

Reachability& Device::GetReachability() {
  return OrDefault<FixedReachability>(State().reachability, "network reachability", "the network is never reachable");
}

AdvertisingIdProvider& Device::GetAdvertisingIdProvider() {
  return OrDefault<NoAdvertisingId>(State().advertisingId, "advertising id source", "there is no advertising id");
}

Vibrator& Device::GetVibrator() {
  return OrDefault<LoggingVibrator>(State().vibrator, "vibrator", "vibration requests are only logged");
}

StorePageOpener& Device::GetStorePageOpener() {
  return OrDefault<LoggingStorePageOpener>(State().storePage, "store page opener", "store pages are only logged");
}

std::filesystem::path Device::TemporaryCachePath() {
  // A reference, so the fallback chosen below is stored and the warning comes once per
  // installation.
  std::filesystem::path& dataFolder = State().dataFolder;
  if (dataFolder.empty()) {
    std::error_code ignored;
    dataFolder = std::filesystem::temp_directory_path(ignored) / "zintar";
    Log::Warning("No data folder was installed on the device; the temporary cache goes to " + dataFolder.string() +
                 ".");
  }
  // The cache gets its own subfolder: data folder "/data" gives "/data/cache".
  std::filesystem::path cache = dataFolder / "cache";
  std::error_code error;
  std::filesystem::create_directories(cache, error);
  // The path is returned even after a failure; the caller finds out when it uses the folder.
  if (error) Log::Error("The temporary cache " + cache.string() + " cannot be created: " + error.message());
  return cache;
}

}  // namespace engine
