/*
 * Keeps the held keys in a list and raises the event only when that list changes between empty and
 * not empty, except that Clear raises it regardless.
 */
#include "framework/utility/Locker.h"

#include <algorithm>

namespace Game::Scripts::Utility {
namespace {

int NextIdentity() {
  static int next = 1;
  return next++;
}

}  // namespace

Locker::Locker() : identity_(NextIdentity()) {}

const std::string& Locker::LockKeyDefault() {
  if (lockKeyDefault_.empty()) lockKeyDefault_ = std::to_string(identity_) + "Default";
  return lockKeyDefault_;
}

void Locker::Lock(bool value, const std::string& key) {
  auto held = std::find(lockers_.begin(), lockers_.end(), key);
  if (value) {
    if (held != lockers_.end()) return;
    lockers_.push_back(key);
    // Taking "a" and then "b" raises true once; releasing both raises false once, after the
    // second.
    if (lockers_.size() == 1) lockStatusChanged_.Raise(true);
    return;
  }
  if (held == lockers_.end()) return;
  lockers_.erase(held);
  if (lockers_.empty()) lockStatusChanged_.Raise(false);
}

void Locker::Clear() {
  lockers_.clear();
  lockStatusChanged_.Raise(false);
}

}  // namespace Game::Scripts::Utility
