#pragma once

#include "engine/device/AdvertisingIdProvider.h"

namespace engine {

/// The desktop has no advertising id: a request is logged and never answered, so the id stays empty.
class NoAdvertisingId final : public AdvertisingIdProvider {
 public:
  void Request(AdvertisingIdCallback callback) override;
};

}  // namespace engine
