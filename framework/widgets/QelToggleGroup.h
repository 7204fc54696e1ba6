#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {
class Toggle;
}

namespace Qelvane::Utility {

/// A toggle group with selection by index and one change event naming the toggle turned on and its index.
class QelToggleGroup : public engine::ui::ToggleGroup {
 public:
  /// The group's toggles, authored with the scene and extended by AddToggle.
  std::vector<engine::Ref<engine::ui::Toggle>> ToggleList;

  /// Raised with the toggle that is on (valid for the call) and an index: an authored toggle reports its
  /// place in ToggleList when the group was created, an added one its place at the moment it turns on, and
  /// SelectToggle the index it was given.
  engine::ui::UiEvent<engine::ui::Toggle*, int>& OnChange() { return onChange_; }

  /// Appends the toggle to ToggleList and puts it into this group.
  void AddToggle(engine::ui::Toggle& toggle);
  /// Disables the toggle at index and takes it out of ToggleList; its listener stays on it.
  void RemoveToggle(int index);
  /// The toggle at index of ToggleList; null (logged) out of range.
  engine::ui::Toggle* GetToggle(int index) const;
  /// The first toggle of the group that is on, or null; valid until the end of the frame.
  engine::ui::Toggle* ActiveToggle() const;
  /// Turns every toggle off, turns on the index-th active toggle under this object (scene order), then
  /// raises OnChange with that index; an index without a toggle is logged and changes nothing.
  void SelectToggle(int index);

 protected:
  void OnCreate() override;

 private:
  /// Raises OnChange with the given index whenever the toggle turns on.
  void ListenAt(engine::ui::Toggle& toggle, int index);
  /// Raises OnChange with the toggle's place in ToggleList whenever it turns on.
  void ListenInList(engine::ui::Toggle& toggle);
  bool InRange(int index, const char* what) const;

  engine::ui::UiEvent<engine::ui::Toggle*, int> onChange_;
};

}  // namespace Qelvane::Utility
