/*
 * Flips an on/off state and keeps it in step with a group. Set stores the new state before it asks
 * the group, which may call back into Set on the other toggles. SetGroup, enabling and disabling
 * all go through JoinGroup, so registration changes in one place.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

ToggleGroup* Toggle::Group() const { return group_.Get(); }

void Toggle::SetGroup(ToggleGroup* group) { JoinGroup(group, true); }

void Toggle::JoinGroup(ToggleGroup* newGroup, bool keepMember) {
  if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(*this);
  // Disabling passes null with keepMember false, so group_ survives and OnEnable can register with
  // it again.
  if (keepMember) group_ = newGroup;
  if (newGroup == nullptr || !IsActiveAndEnabled()) return;
  newGroup->RegisterToggle(*this);
  if (isOn_) newGroup->NotifyToggleOn(*this);
}

void Toggle::Set(bool on, bool notify) {
  if (isOn_ == on) return;
  // Stored first: AnyTogglesOn must not count this toggle when it goes off, and must count it
  // while the others go off.
  isOn_ = on;
  ToggleGroup* group = group_.Get();
  if (group != nullptr && group->IsActiveAndEnabled() && IsActiveAndEnabled()) {
    // The last toggle on in a group that allows no switching off stays on.
    if (isOn_ || (!group->AnyTogglesOn() && !group->AllowSwitchOff())) {
      isOn_ = true;
      group->NotifyToggleOn(*this, notify);
    }
  }
  if (notify) onValueChanged_.Invoke(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  JoinGroup(group_.Get(), false);
}

void Toggle::OnDisable() {
  Selectable::OnDisable();
  JoinGroup(nullptr, false);
}

}  // namespace engine::ui
