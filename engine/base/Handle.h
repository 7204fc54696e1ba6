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

namespace detail {

/// What a handle's index holds: the object while it exists, under the generation handed out with it.
struct HandleSlot {
  void* object = nullptr;
  uint32_t generation = 1;
  bool destroyRequested = false;
};

/// The slots, written only by the object registry (engine/core/Object.cpp) as objects come and go. Handles are
/// resolved many times a frame, so the lookup is inline and needs no guard; slot 0 stays empty.
struct HandleSlots {
  const HandleSlot* data = nullptr;
  uint32_t count = 0;
};
inline constinit HandleSlots handleSlots;

/// The object a handle names, or null once it is gone.
inline void* FindHandle(Handle handle) {
  if (handle.index >= handleSlots.count) return nullptr;
  const HandleSlot& slot = handleSlots.data[handle.index];
  return slot.generation == handle.generation ? slot.object : nullptr;
}

}  // namespace detail

/// Whether the object still exists (it may be due for destruction at the end of this frame).
inline bool IsAlive(Handle handle) { return detail::FindHandle(handle) != nullptr; }

/// Whether the object exists and nobody asked to destroy it: work bound to it may still run.
inline bool IsLive(Handle handle) {
  if (handle.index >= detail::handleSlots.count) return false;
  const detail::HandleSlot& slot = detail::handleSlots.data[handle.index];
  return slot.generation == handle.generation && slot.object != nullptr && !slot.destroyRequested;
}

}  // namespace engine
