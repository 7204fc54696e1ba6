#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

/// The two axes of the interface plane, as indices into a Vector2.
enum class Axis { Horizontal = 0, Vertical = 1 };

/// The 2D layout of an interface object: where its rectangle sits inside its parent's rectangle.
/// The anchors are fractions of the parent rectangle (0,0 lower-left, 1,1 upper-right); the pivot is the
/// fraction of this rectangle that the anchored position places, relative to the anchors' reference point.
///
/// It lives beside the object's Transform and owns the x and y of the Transform's local position: every
/// change here writes the resulting local position at once, and the rectangles below follow. The
/// Transform keeps its z, rotation and scale. Code that moves the Transform itself (a tween on the local
/// position) is honoured: the move is read back into the anchored position, and after a reparent a moved
/// Transform keeps its place (world position stays). A reparent is seen by ForceUpdateRectTransforms,
/// by the object's next activation or by the next canvas update.
class RectTransform final : public Component {
 public:
  /// The object's RectTransform, added when it has none; valid while the object lives.
  static RectTransform& Of(GameObject& object);

  Vector2 AnchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 anchor);
  Vector2 AnchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 anchor);
  /// Fraction of this rectangle that sits at the anchored position; (0.5, 0.5) is the centre.
  Vector2 Pivot() const { return pivot_; }
  void SetPivot(Vector2 pivot);
  /// Pivot's offset from the anchors' reference point, in the parent's units.
  Vector2 AnchoredPosition() const;
  void SetAnchoredPosition(Vector2 position);
  /// Size beyond the span of the anchors; the full size when both anchors are equal.
  Vector2 SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 size);
  /// Sets the size along one axis, keeping the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  /// The rectangle in the object's own space, with the pivot at the origin.
  Rect GetRect() const;
  /// Corners in world space (screen pixels under a screen canvas): lower-left, upper-left, upper-right,
  /// lower-right.
  std::array<Vector3, 4> GetWorldCorners() const;
  /// A screen point in pixels (y up) in this rectangle's own space.
  Vector2 ScreenPointToLocal(Vector2 screenPoint) const;
  /// Whether a screen point in pixels falls inside the rectangle.
  bool ContainsScreenPoint(Vector2 screenPoint) const;

  /// The parent object's RectTransform, or null.
  RectTransform* ParentRect() const;
  /// Recomputes this rectangle and every one below it from their parents now.
  void ForceUpdateRectTransforms();

 protected:
  void OnEnable() override;

 private:
  friend class LayoutGroup;
  friend class LayoutRebuilder;

  /// Recomputes the size and writes the local position from the parent's current rectangle.
  void ApplySelf();
  /// ApplySelf here and below, parents first.
  void ApplyTree();
  /// How a layout group places a child: every value at once, without walking below.
  void Drive(Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition, Vector2 sizeDelta);
  /// Forgets a move of the Transform that a new anchored position replaces.
  void DropPendingMove();
  Vector2 LocalXY() const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_{0.0f, 0.0f};
  Vector2 sizeDelta_{100.0f, 100.0f};
  /// Size computed at the last apply.
  Vector2 size_{100.0f, 100.0f};
  /// The local x and y this component last wrote, to tell a move made by others.
  Vector2 lastWritten_{0.0f, 0.0f};
  bool written_ = false;
  Handle lastParent_;
};

}  // namespace engine::ui
