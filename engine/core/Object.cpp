#include "engine/core/Object.h"

#include <vector>

#include "engine/core/Engine.h"

namespace engine {
namespace {

/// Slots are reused with a new generation, so an old handle never finds the new occupant. Lookups read the slots
/// through detail::handleSlots, pointed again at them whenever they move.
struct ObjectRegistry {
  std::vector<detail::HandleSlot> slots = std::vector<detail::HandleSlot>(1);  // slot 0 stays null
  std::vector<uint32_t> freeSlots;
  int nextInstanceId = 1;

  ~ObjectRegistry() { detail::handleSlots = {}; }

  Handle Add(Object* object) {
    uint32_t index;
    if (!freeSlots.empty()) {
      index = freeSlots.back();
      freeSlots.pop_back();
    } else {
      index = static_cast<uint32_t>(slots.size());
      slots.emplace_back();
      detail::handleSlots = {slots.data(), static_cast<uint32_t>(slots.size())};
    }
    slots[index].object = object;
    slots[index].destroyRequested = false;
    return Handle{index, slots[index].generation};
  }

  void Remove(Handle handle) {
    detail::HandleSlot& slot = slots[handle.index];
    slot.object = nullptr;
    ++slot.generation;
    freeSlots.push_back(handle.index);
  }
};

ObjectRegistry& Registry() {
  static ObjectRegistry registry;
  return registry;
}

}  // namespace

Object::Object() : handle_(Registry().Add(this)), instanceId_(Registry().nextInstanceId++) {}

Object::~Object() { Registry().Remove(handle_); }

void Object::MarkDestroyRequested() {
  destroyRequested_ = true;
  Registry().slots[handle_.index].destroyRequested = true;
}

void Object::Destroy(Object* object) {
  if (object == nullptr || object->destroyRequested_) return;
  object->MarkDestroyRequested();
  Engine::Current().QueueDestroy(object->GetHandle());
}

}  // namespace engine
