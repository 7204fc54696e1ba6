#pragma once

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Ref.h"

namespace Qelvane::QelTabControl {

/// One value of a look with its active and passive forms, written to a target. Swap needs the target's
/// full type where it is called.
template <class TTarget, class TValue>
class SwappableProperties {
 public:
  virtual ~SwappableProperties() = default;

  /// What gets the value.
  engine::Ref<TTarget> Target;
  /// The value of the active look.
  TValue Active{};
  /// The value of the passive look.
  TValue Passive{};
  /// Whether its owner applies it; off until authored.
  bool Enabled = false;

  /// Writes Active or Passive to the target; a missing target is logged and skipped.
  void Swap(bool active) {
    if (TTarget* target = Target.Get()) {
      Write(*target, active ? Active : Passive);
      return;
    }
    engine::Log::Error("A tab look value has no target (never set, or destroyed); it was not applied.");
  }

 protected:
  /// Puts the value on the target.
  virtual void Write(TTarget& target, const TValue& value) const = 0;
};

/// A list of look values applied together.
template <class T>
class SwappableListProperties {
 public:
  /// The entries, applied in order.
  std::vector<T> List;
  /// Whether its owner applies it; off until authored.
  bool Enabled = false;

  /// Swaps the entry at index; an index out of range is logged.
  void Swap(int index, bool active) {
    if (index < 0 || static_cast<size_t>(index) >= List.size()) {
      std::string message = "A tab look list has no entry ";
      message += std::to_string(index);
      message += "; nothing was applied.";
      engine::Log::Error(message);
      return;
    }
    List[static_cast<size_t>(index)].Swap(active);
  }
  /// Swaps every entry in order.
  void SwapAll(bool active) {
    for (T& entry : List) entry.Swap(active);
  }
};

}  // namespace Qelvane::QelTabControl
