/*
 * Each call builds a new DeviceInfo and returns one of its texts by value; nothing is kept between
 * calls.
 */
#include "framework/utility/DeviceUtility.h"

#include "engine/device/DeviceInfo.h"

namespace Qelvane::Plugins::Utility::DeviceUtility {

std::string GetDeviceOs() { return engine::DeviceInfo().OperatingSystem(); }

std::string GetDeviceModel() { return engine::DeviceInfo().Model(); }

std::string GetDeviceUniqueId() { return engine::DeviceInfo().UniqueId(); }

}  // namespace Qelvane::Plugins::Utility::DeviceUtility
