/*
 * Turns changes of the enabled flag and of the object's activity into lifecycle callbacks, and
 * hosts routines under the component's handle. enableDelivered_ records whether OnEnable was
 * given, which is what pairs it with OnDisable. OnStart is not called here but queued with the
 * engine, which runs it before the next updates.
 */
#include "engine/core/Component.h"

#include <exception>
#include <typeinfo>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

Component::~Component() = default;

void Component::ReportFailure(const std::exception& exception) {
  Log::Exception(std::string(typeid(*this).name()) + " on '" + gameObject_->Name() + "': " + exception.what());
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  GameObject::HierarchyChanged(*gameObject_);
  if (enabled) {
    if (gameObject_->ActiveInHierarchy()) DeliverActivation();
  } else if (enableDelivered_) {
    // Cleared first, so OnDisable sees the component as inactive and a nested call cannot deliver
    // it twice.
    SetEnableDelivered(false);
    SafeCall([this] { OnDisable(); });
  }
}

void Component::SetEnableDelivered(bool delivered) {
  enableDelivered_ = delivered;
  if (frameCallbacks_ != 0) Engine::Current().ActiveChanged(*this);
}

void Component::DeliverActivation() {
  if (!created_) {
    // Set before the call, so OnCreate does not run again if it throws or activates the object
    // once more.
    created_ = true;
    SafeCall([this] { OnCreate(); });
  }
  // OnCreate may have disabled the component or deactivated its object, so the state is tested
  // afresh.
  if (enabled_ && !enableDelivered_ && gameObject_->ActiveInHierarchy()) {
    SetEnableDelivered(true);
    GameObject::HierarchyChanged(*gameObject_);
    SafeCall([this] { OnEnable(); });
    if (!started_) Engine::Current().QueueStart(this);
  }
}

void Component::DeliverDeactivation() {
  if (enableDelivered_) {
    SetEnableDelivered(false);
    GameObject::HierarchyChanged(*gameObject_);
    SafeCall([this] { OnDisable(); });
  }
  // Outside the test above, because disabling a component alone leaves its routines running.
  Engine::Current().Routines().StopAll(GetHandle());
}

void Component::MarkDestroyRequested() { Object::MarkDestroyRequested(); }

RoutineId Component::StartRoutine(Routine routine) {
  if (!gameObject_->ActiveInHierarchy()) {
    Log::Error("Routine " + routine.Kind() + " cannot start on '" + gameObject_->Name() +
               "': the object is inactive. Start it from an active object.");
    return 0;
  }
  return Engine::Current().Routines().Start(GetHandle(), std::move(routine));
}

void Component::StopRoutine(RoutineId id) { Engine::Current().Routines().Stop(id); }

void Component::StopAllRoutines() { Engine::Current().Routines().StopAll(GetHandle()); }

}  // namespace engine
