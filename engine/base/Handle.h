#pragma once

#include <cstdint>

namespace engine {

/// A generation-checked reference to an engine object; index 0 is null.
struct Handle {
  uint32_t index = 0;
  uint32_t generation = 0;

  bool IsNull() const { return index == 0; }
  friend bool operator==(Handle, Handle) = default;
};

/// Whether the object still exists (it may be due for destruction at the end of this frame).
bool IsAlive(Handle handle);

/// Whether the object exists and nobody asked to destroy it: work bound to it may still run.
bool IsLive(Handle handle);

}  // namespace engine
