#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {

class Toggle;

/// Keeps at most one of its toggles on. Unless switching off is allowed, one is always on: when the
/// group starts or is enabled with none on, the first turns on, and with several on only the first
/// stays on.
class ToggleGroup : public Component {
 public:
  /// Whether every toggle may be off; false by default.
  bool AllowSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool allow) { allowSwitchOff_ = allow; }

  /// Turns every other toggle of the group off; notify false keeps them from raising their events.
  void NotifyToggleOn(Toggle& toggle, bool notify = true);
  /// Adds a toggle (once); toggles join through Toggle::SetGroup.
  void RegisterToggle(Toggle& toggle);
  void UnregisterToggle(Toggle& toggle);
  /// Whether any registered toggle is on.
  bool AnyTogglesOn() const;
  /// The registered toggles that are on, in registration order; valid until the end of the frame.
  std::vector<Toggle*> ActiveToggles() const;
  /// The first registered toggle that is on, or null.
  Toggle* GetFirstActiveToggle() const;
  /// Turns every toggle off, even when switching off is not allowed.
  void SetAllTogglesOff(bool notify = true);
  /// Applies the one-on rule now.
  void EnsureValidState();

 protected:
  void OnEnable() override;
  void OnStart() override;

 private:
  std::vector<Toggle*> Registered() const;

  bool allowSwitchOff_ = false;
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine::ui
