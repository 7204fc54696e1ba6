#include "engine/device/DeviceInfo.h"

#include <sys/utsname.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string_view>
#include <utility>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Mixed into the machine id so the id we hand out differs from every other program's id for this machine.
constexpr std::string_view kProductSalt = "zintar";

std::string ReadFirstLine(const std::string& path) {
  std::ifstream file(path);
  std::string line;
  if (!file || !std::getline(file, line)) return {};
  const size_t first = line.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const size_t last = line.find_last_not_of(" \t\r\n");
  return line.substr(first, last - first + 1);
}

uint64_t Fnv1a64(std::string_view text) {
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char byte : text) {
    hash ^= byte;
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace

DeviceInfo::DeviceInfo(DeviceInfoSources sources) : sources_(std::move(sources)) {}

std::string DeviceInfo::OperatingSystem() const {
  utsname system{};
  if (uname(&system) != 0) {
    Log::Warning("The operating system did not describe itself (uname failed); reporting it as Unknown.");
    return "Unknown";
  }
  return std::string(system.sysname) + " " + system.release + " " + system.machine;
}

std::string DeviceInfo::Model() const {
  std::string model = ReadFirstLine(sources_.productNamePath);
  return model.empty() ? "Desktop" : model;
}

std::string DeviceInfo::UniqueId() const {
  const std::string machineId = ReadFirstLine(sources_.machineIdPath);
  if (machineId.empty()) {
    Log::Warning("Cannot read the machine id from '" + sources_.machineIdPath + "'; the device id is " +
                 UnknownDeviceId + ".");
    return UnknownDeviceId;
  }
  // Four salted lanes of a 64-bit hash give an id as long as a SHA-256 digest without a crypto library.
  std::string id;
  for (char lane = '0'; lane < '4'; ++lane) {
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx",
                  static_cast<unsigned long long>(Fnv1a64(std::string(kProductSalt) + lane + machineId)));
    id += digits;
  }
  return id;
}

}  // namespace engine
