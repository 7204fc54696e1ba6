#pragma once

namespace Game::Scripts::Controllers {

/// The premium shop. So far only its start-up flag exists; premium items and set effects depend on it.
class PremiumShopController {
 public:
  /// True once the premium shop has finished its start-up; false for the whole run until then.
  static inline bool IsInitialized = false;
};

}  // namespace Game::Scripts::Controllers
