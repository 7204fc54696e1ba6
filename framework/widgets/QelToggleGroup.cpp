/*
 * Funnels the changes of many toggles into one event by putting a listener on each toggle.
 * Authored toggles are hooked up in OnCreate with a fixed index, while added ones look up their
 * place in ToggleList when they turn on. SelectToggle raises the event itself and counts the
 * toggles found under the object, not those in ToggleList.
 */
#include "framework/widgets/QelToggleGroup.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"

namespace Qelvane::Utility {

using engine::ui::Toggle;

void QelToggleGroup::OnCreate() {
  engine::ui::ToggleGroup::OnCreate();
  for (size_t i = 0; i < ToggleList.size(); ++i) {
    Toggle* toggle = ToggleList[i].Get();
    // An empty slot is skipped but still counts: in a list of A, empty, C, the toggle C reports 2.
    if (toggle == nullptr) continue;
    toggle->SetGroup(this);
    ListenAt(*toggle, static_cast<int>(i));
  }
}

void QelToggleGroup::AddToggle(Toggle& toggle) {
  ToggleList.emplace_back(&toggle);
  toggle.SetGroup(this);
  ListenInList(toggle);
}

void QelToggleGroup::RemoveToggle(int index) {
  if (!InRange(index, "remove")) return;
  if (Toggle* toggle = ToggleList[static_cast<size_t>(index)].Get()) toggle->SetEnabled(false);
  // Later toggles move down one place. With authored A, B, C, removing 0 puts C at place 1, yet it
  // still reports 2.
  ToggleList.erase(ToggleList.begin() + index);
}

Toggle* QelToggleGroup::GetToggle(int index) const {
  return InRange(index, "get") ? ToggleList[static_cast<size_t>(index)].Get() : nullptr;
}

Toggle* QelToggleGroup::ActiveToggle() const { return GetFirstActiveToggle(); }

void QelToggleGroup::SelectToggle(int index) {
  std::vector<Toggle*> children;
  GetGameObject().GetComponentsInChildren<Toggle>(children);
  if (index < 0 || static_cast<size_t>(index) >= children.size()) {
    std::string message = "Toggle group '" + GetGameObject().Name() + "' has no toggle ";
    message += std::to_string(index);
    message += " under it to select.";
    engine::Log::Error(message);
    return;
  }
  SetAllTogglesOff();
  children[static_cast<size_t>(index)]->SetIsOn(true);
  onChange_.Invoke(ActiveToggle(), index);
}

void QelToggleGroup::ListenAt(Toggle& toggle, int index) {
  // The listener lives on the toggle and may outlast the group, so it holds a Ref and checks it.
  // Turning off is ignored.
  toggle.OnValueChanged().AddListener([self = engine::Ref<QelToggleGroup>(this), index](bool on) {
    if (QelToggleGroup* group = self.Get(); group != nullptr && on)
      group->onChange_.Invoke(group->ActiveToggle(), index);
  });
}

void QelToggleGroup::ListenInList(Toggle& toggle) {
  toggle.OnValueChanged().AddListener(
      [self = engine::Ref<QelToggleGroup>(this), ref = engine::Ref<Toggle>(&toggle)](bool on) {
        QelToggleGroup* group = self.Get();
        if (group == nullptr || !on) return;
        const auto found = std::find(group->ToggleList.begin(), group->ToggleList.end(), ref);
        // A removed toggle keeps its listener, so it may turn on while absent from the list; it
        // then reports -1.
        const int index = found == group->ToggleList.end() ? -1 : static_cast<int>(found - group->ToggleList.begin());
        group->onChange_.Invoke(group->ActiveToggle(), index);
      });
}

bool QelToggleGroup::InRange(int index, const char* what) const {
  if (index >= 0 && static_cast<size_t>(index) < ToggleList.size()) return true;
  std::string message = "Toggle group '" + GetGameObject().Name() + "' cannot " + what + " toggle ";
  message += std::to_string(index);
  message += "; its list holds ";
  message += std::to_string(ToggleList.size());
  message += ".";
  engine::Log::Error(message);
  return false;
}

}  // namespace Qelvane::Utility
