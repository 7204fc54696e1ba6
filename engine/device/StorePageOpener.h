#pragma once

#include <string_view>

namespace engine {

/// Opens an app's page in the platform's store.
class StorePageOpener {
 public:
  virtual ~StorePageOpener() = default;
  /// Opens the page at url, an https address of a store.
  virtual void Open(std::string_view url) = 0;
};

}  // namespace engine
