#pragma once

#include <span>

#include "engine/core/Component.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/TextAnchor.h"

namespace engine::ui {

/// Space kept free inside a layout group's rectangle, in canvas units.
struct RectOffset {
  /// Space on each side.
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;

  /// Left plus right, and top plus bottom.
  int Horizontal() const { return left + right; }
  int Vertical() const { return top + bottom; }
};

/// Places its active children in a row (horizontal) or a column (vertical), first child at the left or
/// the top, with padding around and spacing between. Along the row, each child gets its size between its
/// minimum and preferred sizes as space allows, then a share of what is left by its flexible size;
/// across, it fills the inner space up to its preferred size (or all of it when flexible). With child
/// size control off, a child keeps its own size and is aligned inside its cell. Force expand makes every
/// child at least flexible 1. The group's own sizes, for a parent layout or a size fitter, are its
/// children's plus padding and spacing. Children whose layout element ignores layout are left alone.
class LayoutGroup : public Component, public ILayoutElement {
 public:
  /// Space kept free inside the edges; none by default.
  RectOffset Padding() const { return padding_; }
  void SetPadding(RectOffset padding) {
    padding_ = padding;
    Changed();
  }
  /// Gap between neighbouring children, in canvas units.
  float Spacing() const { return spacing_; }
  void SetSpacing(float spacing) {
    spacing_ = spacing;
    Changed();
  }
  /// Where the children sit when they do not fill the group; upper-left by default.
  TextAnchor ChildAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor alignment) {
    childAlignment_ = alignment;
    Changed();
  }
  /// Whether the group sets its children's widths; true by default.
  bool ChildControlWidth() const { return childControl_[0]; }
  void SetChildControlWidth(bool control) {
    childControl_[0] = control;
    Changed();
  }
  /// Whether the group sets its children's heights; true by default.
  bool ChildControlHeight() const { return childControl_[1]; }
  void SetChildControlHeight(bool control) {
    childControl_[1] = control;
    Changed();
  }
  /// Whether every child takes extra width as if flexible; true by default.
  bool ChildForceExpandWidth() const { return childForceExpand_[0]; }
  void SetChildForceExpandWidth(bool expand) {
    childForceExpand_[0] = expand;
    Changed();
  }
  /// Whether every child takes extra height as if flexible; true by default.
  bool ChildForceExpandHeight() const { return childForceExpand_[1]; }
  void SetChildForceExpandHeight(bool expand) {
    childForceExpand_[1] = expand;
    Changed();
  }

  /// The group's own sizes from its last measuring: its children's with padding and spacing.
  float MinSize(Axis axis) const override { return totalMin_[static_cast<int>(axis)]; }
  float PreferredSize(Axis axis) const override { return totalPreferred_[static_cast<int>(axis)]; }
  float FlexibleSize(Axis axis) const override { return totalFlexible_[static_cast<int>(axis)]; }

 protected:
  explicit LayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  friend class LayoutPass;

  /// A laid-out child and what it asks along the axis being laid out.
  struct Child {
    RectTransform* rect = nullptr;
    LayoutSizes asked;
  };

  /// Measures the group along the axis from its children's sizes; the layout pass calls this. Whether the
  /// group's sizes changed.
  bool CalculateLayoutInput(Axis axis, std::span<const Child> children);
  /// Sizes and places the children along the axis inside the group's rectangle.
  void SetLayout(Axis axis, std::span<const Child> children);
  void Changed() const { RectTransform::LayoutInputChanged(GetGameObject()); }
  LayoutSizes GetChildSizes(const Child& child, int axis) const;
  float PaddingAlong(int axis) const {
    return static_cast<float>(axis == 0 ? padding_.Horizontal() : padding_.Vertical());
  }
  float PaddingStart(int axis) const { return static_cast<float>(axis == 0 ? padding_.left : padding_.top); }
  float AlignmentAlong(int axis) const;
  float StartOffset(int axis, float available, float requiredSpaceWithoutPadding) const;
  static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);

  bool vertical_;
  RectOffset padding_;
  float spacing_ = 0.0f;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
  bool childControl_[2] = {true, true};
  bool childForceExpand_[2] = {true, true};
  Vector2 totalMin_{0.0f, 0.0f};
  Vector2 totalPreferred_{0.0f, 0.0f};
  Vector2 totalFlexible_{0.0f, 0.0f};
};

/// A layout group that places its children in a row, left to right.
class HorizontalLayoutGroup final : public LayoutGroup {
 public:
  HorizontalLayoutGroup() : LayoutGroup(false) {}
};

/// A layout group that places its children in a column, top to bottom.
class VerticalLayoutGroup final : public LayoutGroup {
 public:
  VerticalLayoutGroup() : LayoutGroup(true) {}
};

}  // namespace engine::ui
