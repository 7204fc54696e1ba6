#pragma once

#include <filesystem>
#include <memory>

// The interfaces are complete here so that callers can build and drop a DeviceServices.
#include "engine/device/AdvertisingIdProvider.h"
#include "engine/device/Reachability.h"
#include "engine/device/StorePageOpener.h"
#include "engine/device/Vibrator.h"

namespace engine {

/// The device services a run uses, chosen once by the app. A null member leaves that service at its default.
struct DeviceServices {
  /// Network reachability, polled by the connectivity monitor.
  std::unique_ptr<Reachability> reachability;
  /// The advertising id source.
  std::unique_ptr<AdvertisingIdProvider> advertisingId;
  /// The vibration motor.
  std::unique_ptr<Vibrator> vibrator;
  /// The store page opener.
  std::unique_ptr<StorePageOpener> storePage;
  /// The folder of the save; the temporary cache lives under it. Empty: a folder in the system's temp directory.
  std::filesystem::path dataFolder;
};

/// The desktop's services: reachability from the routing table (or forced by mode), no advertising id, a logged
/// vibration and a logged store page.
DeviceServices DesktopDeviceServices(std::filesystem::path dataFolder, ReachabilityMode mode);

/// Where game code finds the device services. The bring-up installs them; until then, and for any service left
/// out, a safe default answers (offline, no advertising id, logged vibration and store page), with one log line.
class Device {
 public:
  /// Replaces every service; references handed out before stay valid only until the next Install or Uninstall.
  static void Install(DeviceServices services);
  /// Goes back to the defaults.
  static void Uninstall();

  /// Network reachability; valid until the next Install.
  static Reachability& GetReachability();
  /// The advertising id source; valid until the next Install.
  static AdvertisingIdProvider& GetAdvertisingIdProvider();
  /// The vibration motor; valid until the next Install.
  static Vibrator& GetVibrator();
  /// The store page opener; valid until the next Install.
  static StorePageOpener& GetStorePageOpener();
  /// The temporary-cache folder, "cache" under the data folder; created when missing.
  static std::filesystem::path TemporaryCachePath();
};

}  // namespace engine
