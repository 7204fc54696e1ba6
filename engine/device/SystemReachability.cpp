/*
 * Decides reachability by reading the routing table afresh on each call and looking for a default
 * route that is in use. Reading stops at the first line that qualifies.
 */
#include "engine/device/SystemReachability.h"

#include <charconv>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/base/Log.h"

namespace engine {
namespace {

// The kernel's flag of a route that is in use.
constexpr uint32_t kRouteUp = 0x0001;

// The whole text must be hex: from_chars stops at the first other character, so the end is
// compared as well. Empty text and values over 32 bits come back as errors.
bool ParseHex(const std::string& text, uint32_t& value) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  return error == std::errc() && end == text.data() + text.size();
}

// One table line: interface, destination, gateway, flags, reference count, use, metric, mask, ...
bool IsDefaultRoute(const std::string& line) {
  std::istringstream fields(line);
  std::string interfaceName, destination, gateway, flags, refCount, use, metric, mask;
  if (!(fields >> interfaceName >> destination >> gateway >> flags >> refCount >> use >> metric >> mask)) return false;
  uint32_t destinationBits = 0, flagBits = 0, maskBits = 0;
  if (!ParseHex(destination, destinationBits) || !ParseHex(flags, flagBits) || !ParseHex(mask, maskBits)) return false;
  // A default route matches every address, so destination and mask are both zero. Flags "0003"
  // pass because the lowest bit is set.
  return interfaceName != "lo" && destinationBits == 0 && maskBits == 0 && (flagBits & kRouteUp) != 0;
}

}  // namespace

SystemReachability::SystemReachability(std::filesystem::path routeTable) : routeTable_(std::move(routeTable)) {}

NetworkReachability SystemReachability::Current() {
  std::ifstream table(routeTable_);
  if (!table) {
    // Current is called again and again, so the flag limits the warning to one per object; it is
    // not reset when the table becomes readable.
    if (!reportedUnreadable_) {
      Log::Warning("The routing table " + routeTable_.string() + " cannot be read; the network counts as unreachable.");
      reportedUnreadable_ = true;
    }
    return NetworkReachability::NotReachable;
  }
  std::string line;
  std::getline(table, line);  // the column titles
  while (std::getline(table, line)) {
    if (IsDefaultRoute(line)) return NetworkReachability::ReachableViaLocalAreaNetwork;
  }
  return NetworkReachability::NotReachable;
}

}  // namespace engine
