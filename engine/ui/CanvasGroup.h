#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

/// Settings shared by everything at and below its object: an alpha multiplier, whether the controls may
/// be used, and whether hit tests may land there. Groups nest: alphas multiply, and either flag is off
/// while any enabled group above says so, up to a group that ignores its parents. Hit tests also stop
/// looking upward at a canvas that sorts on its own.
class CanvasGroup final : public Component {
 public:
  /// Opacity multiplier in [0, 1]; 1 by default.
  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha);
  /// Whether controls below may be used; true by default.
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  /// Whether hit tests may land on graphics below; true by default. False lets the pointer through.
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }
  /// Whether groups above are ignored; false by default.
  bool IgnoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool ignore) { ignoreParentGroups_ = ignore; }

  /// The alpha the object is drawn with: the product of the enabled groups at and above it.
  static float InheritedAlpha(const GameObject& object);
  /// Whether every enabled group at and above the object lets its controls be used.
  static bool AllowsInteraction(const GameObject& object);

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine::ui
