#pragma once

#include <string>
#include <vector>

#include "engine/base/Event.h"

namespace Game::Scripts::Utility {

/// A set of lock keys: what it guards counts as locked while any key is held. The owner listens to
/// LockStatusChanged and applies the state.
class Locker {
 public:
  Locker();

  /// Raised with true when the first key is taken and with false when the last one is released.
  engine::EventView<bool> LockStatusChanged() { return lockStatusChanged_.View(); }

  bool IsLocked() const { return !lockers_.empty(); }
  /// This locker's own key: its identity number followed by "Default"; the same text on every read.
  const std::string& LockKeyDefault();

  /// Takes (true) or releases (false) the key; a key is held at most once.
  void Lock(bool value, const std::string& key);
  /// Releases every key and reports unlocked, also when nothing was held.
  void Clear();

  const std::vector<std::string>& HeldKeys() const { return lockers_; }

 private:
  engine::Event<bool> lockStatusChanged_;
  std::vector<std::string> lockers_;
  std::string lockKeyDefault_;
  int identity_;
};

}  // namespace Game::Scripts::Utility
