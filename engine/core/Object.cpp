#include "engine/core/Object.h"

#include <vector>

#include "engine/core/Engine.h"

namespace engine {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

/// Slots are reused with a new generation, so an old handle never finds the new occupant.
struct ObjectRegistry {
  std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stays null
  std::vector<uint32_t> freeSlots;
  int nextInstanceId = 1;

  Handle Add(Object* object) {
    uint32_t index;
    if (!freeSlots.empty()) {
      index = freeSlots.back();
      freeSlots.pop_back();
    } else {
      index = static_cast<uint32_t>(slots.size());
      slots.emplace_back();
    }
    slots[index].object = object;
    return Handle{index, slots[index].generation};
  }

  void Remove(Handle handle) {
    Slot& slot = slots[handle.index];
    slot.object = nullptr;
    ++slot.generation;
    freeSlots.push_back(handle.index);
  }

  Object* Find(Handle handle) const {
    if (handle.index == 0 || handle.index >= slots.size()) return nullptr;
    const Slot& slot = slots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
  }
};

ObjectRegistry& Registry() {
  static ObjectRegistry registry;
  return registry;
}

}  // namespace

Object::Object() : handle_(Registry().Add(this)), instanceId_(Registry().nextInstanceId++) {}

Object::~Object() { Registry().Remove(handle_); }

void Object::Destroy(Object* object) {
  if (object == nullptr || object->destroyRequested_) return;
  object->MarkDestroyRequested();
  Engine::Current().QueueDestroy(object->GetHandle());
}

Object* ResolveHandle(Handle handle) { return Registry().Find(handle); }

bool IsAlive(Handle handle) { return Registry().Find(handle) != nullptr; }

bool IsLive(Handle handle) {
  Object* object = Registry().Find(handle);
  return object != nullptr && !object->IsDestroyRequested();
}

}  // namespace engine
