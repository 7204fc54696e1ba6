#pragma once

#include <string>

namespace engine {

/// Where the desktop device facts are read from; the defaults are the Linux system files.
struct DeviceInfoSources {
  /// Text file whose first line is this install's machine id.
  std::string machineIdPath = "/etc/machine-id";
  /// Text file whose first line is the hardware's product name.
  std::string productNamePath = "/sys/devices/virtual/dmi/id/product_name";
};

/// Facts about the device the game runs on, read fresh on every call.
class DeviceInfo {
 public:
  /// What the game returns as its id when the machine id cannot be read.
  static constexpr const char* UnknownDeviceId = "unknown-device";

  explicit DeviceInfo(DeviceInfoSources sources = {});

  /// The kernel's name, release and machine: "Linux 6.1.0 x86_64"; "Unknown" when the system will not say.
  std::string OperatingSystem() const;
  /// The hardware's product name, or "Desktop" when it cannot be read.
  std::string Model() const;
  /// A stable id for this install: 64 hex digits derived from the machine id (never the id itself), or
  /// UnknownDeviceId (logged as a warning) when the machine id cannot be read.
  std::string UniqueId() const;

 private:
  DeviceInfoSources sources_;
};

}  // namespace engine
