#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class Canvas;
class LayoutPass;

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
  RectTransform();
  ~RectTransform() override;
  RectTransform(const RectTransform&) = delete;
  RectTransform& operator=(const RectTransform&) = delete;

  /// Tells the layout that something on the object that it reads changed (a size the object asks, a layout
  /// setting), so the canvas above lays it out again at its next update. Nothing without a RectTransform.
  static void LayoutInputChanged(const GameObject& object);

  /// Lower-left anchor, as a fraction of the parent rectangle.
  Vector2 AnchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 anchor);
  /// Upper-right anchor, as a fraction of the parent rectangle.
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
  friend class LayoutPass;
  friend class LayoutRebuilder;

  /// Recomputes the size and writes the local position from the parent's current rectangle.
  void ApplySelf();
  /// ApplySelf with what it would look up: the parent's rectangle (or null) and, when this object is
  /// a root canvas, its canvas (else null).
  void Place(const RectTransform* parent, const Canvas* rootCanvas);
  /// Whether Place under this root canvas would change nothing.
  bool IsPlacedAsRootCanvas(const Canvas& canvas) const;
  /// Whether the Transform still stands where the last Place put it.
  bool KeepsPlacedPosition() const;
  /// This object's canvas when it is a root canvas, else null.
  const Canvas* RootCanvasHere() const;
  /// ApplySelf here and below, parents first.
  void ApplyTree();
  /// How a layout group sets a child: every value at once; the layout pass places it.
  void Drive(Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition, Vector2 sizeDelta);
  /// How a size fitter sets the size along an axis, keeping the anchors; the layout pass places it.
  void DriveSize(Axis axis, float size);
  /// Forgets a move of the Transform that a new anchored position replaces.
  void DropPendingMove();
  Vector2 LocalXY() const;
  /// Something the layout of this rectangle reads or writes changed.
  void MarkChanged() { changedAt_ = ++changes_; }
  /// Writes a value; a write of the same bits is no change.
  template <class Value>
  void Write(Value& field, const Value& value) {
    if (std::memcmp(&field, &value, sizeof(Value)) == 0) return;
    field = value;
    MarkChanged();
  }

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
  /// The count of layout changes anywhere at this rectangle's last change; a layout pass that began later has
  /// seen it.
  uint64_t changedAt_ = 0;
  /// The layout pass of the tree below, while this rectangle is laid out as a root (a canvas).
  std::unique_ptr<LayoutPass> pass_;
  static inline uint64_t changes_ = 0;
};

}  // namespace engine::ui
