#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class ToggleGroup;

/// An on/off control; a click flips it. In a group that allows no switching off, turning one toggle on
/// turns the others off, and the last one on cannot be turned off. A disabled or inactive toggle leaves
/// its group until it is enabled again.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  bool IsOn() const { return isOn_; }
  /// Sets the state and raises OnValueChanged when it changes (its group may turn others off first).
  void SetIsOn(bool on) { Set(on, true); }
  /// Sets the state without raising OnValueChanged, here or in the group.
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }

  /// The group it belongs to, or null.
  ToggleGroup* Group() const;
  /// Moves it into a group (null: none); an active toggle that is on turns the group's others off.
  void SetGroup(ToggleGroup* group);

  /// Raised with the new state.
  UiEvent<bool>& OnValueChanged() { return onValueChanged_; }

  void OnPointerClick(const PointerEventData& eventData) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Set(bool on, bool notify);
  /// Leaves the current group and joins newGroup when active; keepMember false only changes the
  /// registration, not the group this toggle names.
  void JoinGroup(ToggleGroup* newGroup, bool keepMember);

  bool isOn_ = true;
  Ref<ToggleGroup> group_;
  UiEvent<bool> onValueChanged_;
};

}  // namespace engine::ui
