#pragma once

#include "engine/device/StorePageOpener.h"

namespace engine {

/// The desktop has no store app: it logs the address it would open and never starts another program.
/// Anything but a plain https address is refused with an error.
class LoggingStorePageOpener final : public StorePageOpener {
 public:
  void Open(std::string_view url) override;
};

}  // namespace engine
