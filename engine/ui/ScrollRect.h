#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class RectTransform;

/// Scrolls a content rectangle inside a viewport by dragging. After a drag the content glides on with
/// its velocity, slowing by the deceleration rate, on the unscaled clock. Clamped movement keeps the
/// content covering the viewport (a content smaller than the viewport stays put at its pivot's side).
/// The content is a child of the viewport, so both share units.
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  /// How far the content may move.
  enum class MovementType { Unrestricted, Clamped };

  /// The scrolled rectangle, or null.
  RectTransform* Content() const;
  void SetContent(RectTransform* content);
  /// The visible window; null means the scroll rect's own rectangle.
  RectTransform* Viewport() const;
  void SetViewport(RectTransform* viewport);
  /// Whether dragging moves the content sideways; true by default.
  bool Horizontal() const { return horizontal_; }
  void SetHorizontal(bool horizontal) { horizontal_ = horizontal; }
  /// Whether dragging moves the content up and down; true by default.
  bool Vertical() const { return vertical_; }
  void SetVertical(bool vertical) { vertical_ = vertical; }
  /// Clamped by default.
  MovementType GetMovementType() const { return movementType_; }
  void SetMovementType(MovementType type) { movementType_ = type; }
  /// Whether the content glides on after a drag; true by default.
  bool Inertia() const { return inertia_; }
  void SetInertia(bool inertia) { inertia_ = inertia; }
  /// Fraction of the velocity kept after one second; 0.135 by default, within [0, 1].
  float DecelerationRate() const { return decelerationRate_; }
  void SetDecelerationRate(float rate);

  /// Content speed in units per second.
  Vector2 Velocity() const { return velocity_; }
  void SetVelocity(Vector2 velocity) { velocity_ = velocity; }
  /// Stops the glide.
  void StopMovement() { velocity_ = Vector2(0.0f); }

  /// Scroll position along each axis: 0 shows the content's left or bottom edge, 1 its right or top edge.
  Vector2 NormalizedPosition() const { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }
  void SetNormalizedPosition(Vector2 position);
  float HorizontalNormalizedPosition() const { return NormalizedAlong(0); }
  /// Moves the content; clamped to [0, 1] under clamped movement. Stops the glide along the axis.
  void SetHorizontalNormalizedPosition(float position) { SetNormalizedAlong(0, position); }
  float VerticalNormalizedPosition() const { return NormalizedAlong(1); }
  void SetVerticalNormalizedPosition(float position) { SetNormalizedAlong(1, position); }

  /// Raised with the normalized position after a frame in which the content or the viewport moved.
  UiEvent<Vector2>& OnValueChanged() { return onValueChanged_; }

  void OnBeginDrag(const PointerEventData& eventData) override;
  void OnDrag(const PointerEventData& eventData) override;
  void OnEndDrag(const PointerEventData& eventData) override;

 protected:
  void OnDisable() override;
  void OnLateUpdate() override;

 private:
  struct Bounds {
    Vector2 min{0.0f, 0.0f};
    Vector2 max{0.0f, 0.0f};
    Vector2 Size() const { return max - min; }
    friend bool operator==(const Bounds&, const Bounds&) = default;
  };

  RectTransform& ViewRect() const;
  Bounds ViewBounds() const;
  /// The content's corners in the viewport's space, widened to the viewport where it is smaller.
  Bounds ContentBounds() const;
  /// The move that brings the content, shifted by delta, back inside under clamped movement.
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentAnchoredPosition(Vector2 position);
  float NormalizedAlong(int axis) const;
  void SetNormalizedAlong(int axis, float position);
  void RememberState();

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  MovementType movementType_ = MovementType::Clamped;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;
  Vector2 velocity_{0.0f, 0.0f};
  bool dragging_ = false;
  Vector2 pointerStartLocal_{0.0f, 0.0f};
  Vector2 contentStartPosition_{0.0f, 0.0f};
  Vector2 previousPosition_{0.0f, 0.0f};
  Bounds previousViewBounds_;
  Bounds previousContentBounds_;
  UiEvent<Vector2> onValueChanged_;
};

}  // namespace engine::ui
