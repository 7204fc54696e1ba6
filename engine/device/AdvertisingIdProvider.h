#pragma once

#include <functional>
#include <string>

namespace engine {

/// The platform's advertising id: the id, whether ad tracking is allowed, and an error text that may come with it.
using AdvertisingIdCallback =
    std::function<void(const std::string& advertisingId, bool trackingEnabled, const std::string& error)>;

/// Asks the platform for the device's advertising id.
class AdvertisingIdProvider {
 public:
  virtual ~AdvertisingIdProvider() = default;
  /// Asks once; the answer arrives later on the main loop, or never on a platform that has no advertising id.
  virtual void Request(AdvertisingIdCallback callback) = 0;
};

}  // namespace engine
