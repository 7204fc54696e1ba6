#pragma once

#include <string>

namespace Qelvane::Plugins::Utility {

/// Device facts for analytics and the backend; read from the platform on every call.
namespace DeviceUtility {

/// The operating system's description, e.g. "Linux 6.1.0 x86_64".
std::string GetDeviceOs();
/// The device's model name; "Desktop" when the hardware does not say.
std::string GetDeviceModel();
/// A stable id of this install (never a raw hardware id); "unknown-device" when none can be made.
std::string GetDeviceUniqueId();

}  // namespace DeviceUtility

}  // namespace Qelvane::Plugins::Utility
