#pragma once

#include "engine/core/Component.h"
#include "engine/ui/LayoutUtility.h"

namespace engine::ui {

/// Overrides the sizes an object asks of its layout group; a negative value (the default) leaves that
/// size to the object's other parts. It can also take the object out of its group's layout.
class LayoutElement final : public Component, public ILayoutElement {
 public:
  /// Whether the parent's layout group skips this object; false by default.
  bool IgnoreLayout() const { return ignoreLayout_; }
  void SetIgnoreLayout(bool ignore) {
    ignoreLayout_ = ignore;
    Changed();
  }
  /// Sizes in canvas units; negative (the default) leaves the size to the object's other parts.
  float MinWidth() const { return minSize_.x; }
  void SetMinWidth(float width) {
    minSize_.x = width;
    Changed();
  }
  float MinHeight() const { return minSize_.y; }
  void SetMinHeight(float height) {
    minSize_.y = height;
    Changed();
  }
  float PreferredWidth() const { return preferredSize_.x; }
  void SetPreferredWidth(float width) {
    preferredSize_.x = width;
    Changed();
  }
  float PreferredHeight() const { return preferredSize_.y; }
  void SetPreferredHeight(float height) {
    preferredSize_.y = height;
    Changed();
  }
  float FlexibleWidth() const { return flexibleSize_.x; }
  void SetFlexibleWidth(float width) {
    flexibleSize_.x = width;
    Changed();
  }
  float FlexibleHeight() const { return flexibleSize_.y; }
  void SetFlexibleHeight(float height) {
    flexibleSize_.y = height;
    Changed();
  }

  /// The sizes above, by axis, at priority 1.
  float MinSize(Axis axis) const override { return minSize_[static_cast<int>(axis)]; }
  float PreferredSize(Axis axis) const override { return preferredSize_[static_cast<int>(axis)]; }
  float FlexibleSize(Axis axis) const override { return flexibleSize_[static_cast<int>(axis)]; }
  int LayoutPriority() const override { return 1; }

 private:
  void Changed() const { RectTransform::LayoutInputChanged(GetGameObject()); }

  bool ignoreLayout_ = false;
  Vector2 minSize_{-1.0f, -1.0f};
  Vector2 preferredSize_{-1.0f, -1.0f};
  Vector2 flexibleSize_{-1.0f, -1.0f};
};

}  // namespace engine::ui
