/*
 * Enforces the one-on rule over a list of toggle refs. A toggle that turns on calls
 * NotifyToggleOn, which switches the others off through their own setters. Those setters read
 * AnyTogglesOn and AllowSwitchOff back from here, so the new toggle has to be on already or the
 * others would refuse to go off.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {

// Copies out the refs that still resolve, so a listener that registers or unregisters toggles
// during a loop does not invalidate its iterators.
std::vector<Toggle*> ToggleGroup::Registered() const {
  std::vector<Toggle*> toggles;
  for (const Ref<Toggle>& toggle : toggles_)
    if (Toggle* live = toggle.Get()) toggles.push_back(live);
  return toggles;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
  // A toggle that is not registered is refused before any other is turned off.
  if (std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(&toggle)) == toggles_.end()) {
    Log::Error("The toggle on '" + toggle.GetGameObject().Name() + "' is not in the toggle group on '" +
               GetGameObject().Name() + "'; set its group first.");
    return;
  }
  for (Toggle* other : Registered()) {
    if (other == &toggle) continue;
    if (notify)
      other->SetIsOn(false);
    else
      other->SetIsOnWithoutNotify(false);
  }
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
  const Ref<Toggle> ref(&toggle);
  if (std::find(toggles_.begin(), toggles_.end(), ref) == toggles_.end()) toggles_.push_back(ref);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) { std::erase(toggles_, Ref<Toggle>(&toggle)); }

bool ToggleGroup::AnyTogglesOn() const { return GetFirstActiveToggle() != nullptr; }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> on;
  for (Toggle* toggle : Registered())
    if (toggle->IsOn()) on.push_back(toggle);
  return on;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
  for (Toggle* toggle : Registered())
    if (toggle->IsOn()) return toggle;
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  const bool allowed = allowSwitchOff_;
  // Without this, Toggle::Set in an active group would turn the last toggle back on.
  allowSwitchOff_ = true;
  for (Toggle* toggle : Registered()) {
    if (notify)
      toggle->SetIsOn(false);
    else
      toggle->SetIsOnWithoutNotify(false);
  }
  allowSwitchOff_ = allowed;
}

void ToggleGroup::EnsureValidState() {
  const std::vector<Toggle*> toggles = Registered();
  if (!allowSwitchOff_ && !AnyTogglesOn() && !toggles.empty()) toggles.front()->SetIsOn(true);
  // Read after the first toggle may have been turned on. With A off and B and C on, this holds B
  // and C, and the loop turns off C alone.
  const std::vector<Toggle*> on = ActiveToggles();
  for (size_t i = 1; i < on.size(); ++i) on[i]->SetIsOn(false);
}

void ToggleGroup::OnEnable() {
  Component::OnEnable();
  EnsureValidState();
}

// Toggles may have registered since OnEnable, so the rule is applied again.
void ToggleGroup::OnStart() {
  Component::OnStart();
  EnsureValidState();
}

}  // namespace engine::ui
