/*
 * Moves a content rectangle inside a viewport by drag, glide or normalized position, and reports
 * changes once per frame. Drag handlers place the content straight from the pointer, while
 * OnLateUpdate runs the glide, pulls clamped content back to the edges, samples the drag speed and
 * compares the result with the remembered state to decide whether to raise the event. The limits
 * come from ViewBounds and ContentBounds, both in the viewport's local space, so they can be
 * subtracted directly. Setters raise nothing themselves; their effect is noticed in the next
 * OnLateUpdate.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

// Absorbs rounding in the corner transforms, so content resting at an edge is not corrected again
// and again.
constexpr float kEdgeTolerance = 0.001f;
// Below this speed (units per second) the glide stops.
constexpr float kRestingSpeed = 1.0f;

}  // namespace

RectTransform* ScrollRect::Content() const { return content_.Get(); }

void ScrollRect::SetContent(RectTransform* content) { content_ = content; }

RectTransform* ScrollRect::Viewport() const { return viewport_.Get(); }

void ScrollRect::SetViewport(RectTransform* viewport) { viewport_ = viewport; }

// A rate of 0 ends the glide at once and 1 never slows it; NaN would slip through std::clamp, so
// it becomes 0.
void ScrollRect::SetDecelerationRate(float rate) { decelerationRate_ = std::isnan(rate) ? 0.0f : std::clamp(rate, 0.0f, 1.0f); }

RectTransform& ScrollRect::ViewRect() const {
  if (RectTransform* viewport = viewport_.Get()) return *viewport;
  return RectTransform::Of(GetGameObject());
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  const Rect rect = ViewRect().GetRect();
  return Bounds{rect.Min(), rect.Max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
  const RectTransform* content = content_.Get();
  if (content == nullptr) return {};
  const Matrix4 toView = ViewRect().GetTransform().WorldToLocalMatrix();
  // Starts inside out, so the first corner sets both min and max.
  Bounds bounds{Vector2(INFINITY), Vector2(-INFINITY)};
  for (const Vector3& corner : content->GetWorldCorners()) {
    const Vector2 local(toView * glm::vec4(corner, 1.0f));
    bounds.min = glm::min(bounds.min, local);
    bounds.max = glm::max(bounds.max, local);
  }
  // A content smaller than the viewport counts as the viewport's size, kept at its pivot's side.
  const Vector2 viewSize = ViewBounds().Size();
  Vector2 size = bounds.Size();
  Vector2 center = (bounds.min + bounds.max) * 0.5f;
  for (int axis = 0; axis < 2; ++axis) {
    const float excess = viewSize[axis] - size[axis];
    if (excess > 0.0f) {
      // Moves the centre so that the pivot's side stays put. Content 100 high in a view of 300
      // with pivot y 1 has an excess of 200: the centre drops by 100, the half height grows from
      // 50 to 150, and the top edge is unchanged.
      center[axis] -= excess * (content->Pivot()[axis] - 0.5f);
      size[axis] = viewSize[axis];
    }
  }
  return Bounds{center - size * 0.5f, center + size * 0.5f};
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset(0.0f);
  if (movementType_ == MovementType::Unrestricted) return offset;
  const Bounds view = ViewBounds();
  const Bounds content = ContentBounds();
  const bool moves[2] = {horizontal_, vertical_};
  for (int axis = 0; axis < 2; ++axis) {
    if (!moves[axis]) continue;
    // With the view at 0 to 300, content whose bottom would land at 20 gives toLow -20 and is
    // moved down by 20. ContentBounds is never smaller than the view, so there cannot be a gap at
    // both ends and one correction per axis is enough.
    const float toLow = view.min[axis] - (content.min[axis] + delta[axis]);
    const float toHigh = view.max[axis] - (content.max[axis] + delta[axis]);
    if (toLow < -kEdgeTolerance)
      offset[axis] = toLow;
    else if (toHigh > kEdgeTolerance)
      offset[axis] = toHigh;
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* content = content_.Get();
  if (content == nullptr) return;
  const Vector2 current = content->AnchoredPosition();
  if (!horizontal_) position.x = current.x;
  if (!vertical_) position.y = current.y;
  if (position != current) content->SetAnchoredPosition(position);
}

float ScrollRect::NormalizedAlong(int axis) const {
  const Bounds view = ViewBounds();
  const Bounds content = ContentBounds();
  const float hidden = content.Size()[axis] - view.Size()[axis];
  // With nothing hidden the division below would be by about zero, so the answer is just one end
  // or the other.
  if (hidden <= kEdgeTolerance) return view.min[axis] > content.min[axis] ? 1.0f : 0.0f;
  return (view.min[axis] - content.min[axis]) / hidden;
}

void ScrollRect::SetNormalizedAlong(int axis, float position) {
  RectTransform* content = content_.Get();
  if (content == nullptr || std::isnan(position)) return;
  if (movementType_ == MovementType::Clamped) position = std::clamp(position, 0.0f, 1.0f);
  const Bounds view = ViewBounds();
  const Bounds bounds = ContentBounds();
  const float hidden = bounds.Size()[axis] - view.Size()[axis];
  // The inverse of NormalizedAlong. With 700 hidden and the view starting at 0, position 0.5 wants
  // the content's low edge at -350; if it is at -700 now, the content moves by +350. The position
  // is written directly, so this also works on an axis where dragging is off.
  const float wantedMin = view.min[axis] - position * hidden;
  Vector2 anchored = content->AnchoredPosition();
  anchored[axis] += wantedMin - bounds.min[axis];
  content->SetAnchoredPosition(anchored);
  velocity_[axis] = 0.0f;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
  SetNormalizedAlong(0, position.x);
  SetNormalizedAlong(1, position.y);
}

void ScrollRect::OnBeginDrag(const PointerEventData& eventData) {
  RectTransform* content = content_.Get();
  if (content == nullptr || !IsActiveAndEnabled()) return;
  velocity_ = Vector2(0.0f);
  // Measured from the press, so the content keeps to the finger over the drag threshold too.
  pointerStartLocal_ = ViewRect().ScreenPointToLocal(eventData.pressPosition);
  contentStartPosition_ = content->AnchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(const PointerEventData& eventData) {
  RectTransform* content = content_.Get();
  if (!dragging_ || content == nullptr || !IsActiveAndEnabled()) return;
  const Vector2 pointerDelta = ViewRect().ScreenPointToLocal(eventData.position) - pointerStartLocal_;
  // Worked out from the drag's start, not added up per event, so movement lost to clamping does
  // not build up into drift between content and pointer.
  Vector2 position = contentStartPosition_ + pointerDelta;
  // CalculateOffset takes a shift from where the content is now, not from where the drag began.
  position += CalculateOffset(position - content->AnchoredPosition());
  SetContentAnchoredPosition(position);
}

// The velocity is kept, and the next OnLateUpdate turns it into the glide.
void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() {
  Component::OnDisable();
  dragging_ = false;
  velocity_ = Vector2(0.0f);
}

void ScrollRect::OnLateUpdate() {
  RectTransform* content = content_.Get();
  if (content == nullptr) return;
  const float deltaTime = Time::UnscaledDeltaTime();
  // Also entered at rest when the content lies outside its limits, for instance after it or the
  // viewport was resized.
  if (!dragging_ && (CalculateOffset(Vector2(0.0f)) != Vector2(0.0f) || velocity_ != Vector2(0.0f))) {
    const Vector2 start = content->AnchoredPosition();
    Vector2 position = start;
    for (int axis = 0; axis < 2; ++axis) {
      if (inertia_) {
        // The power makes the slowdown independent of frame rate: at rate 0.135, a speed of 1000
        // falls to 135 after one second, however many frames that took.
        velocity_[axis] *= std::pow(decelerationRate_, deltaTime);
        if (std::fabs(velocity_[axis]) < kRestingSpeed) velocity_[axis] = 0.0f;
        position[axis] += velocity_[axis] * deltaTime;
      } else {
        velocity_[axis] = 0.0f;
      }
    }
    if (movementType_ == MovementType::Clamped) {
      const Vector2 offset = CalculateOffset(position - start);
      position += offset;
      // Content held at an edge has no speed left along that axis.
      for (int axis = 0; axis < 2; ++axis)
        if (offset[axis] != 0.0f) velocity_[axis] = 0.0f;
    }
    SetContentAnchoredPosition(position);
  }
  // Must run before RememberState, while previousPosition_ still holds the earlier position. The
  // speed is blended in: a 0.02 s frame takes a fifth of the difference, and the cap at 1 prevents
  // overshoot on frames longer than 0.1 s. Holding the pointer still lets the speed fade before
  // release.
  if (dragging_ && inertia_ && deltaTime > 0.0f) {
    const Vector2 dragVelocity = (content->AnchoredPosition() - previousPosition_) / deltaTime;
    velocity_ += (dragVelocity - velocity_) * std::min(1.0f, deltaTime * 10.0f);
  }
  const Bounds view = ViewBounds();
  const Bounds bounds = ContentBounds();
  if (!(view == previousViewBounds_) || !(bounds == previousContentBounds_) ||
      content->AnchoredPosition() != previousPosition_) {
    // Remembered before the event is raised, so a listener that moves the content is seen as a new
    // change on the next frame.
    RememberState();
    onValueChanged_.Invoke(NormalizedPosition());
  }
}

void ScrollRect::RememberState() {
  if (RectTransform* content = content_.Get()) previousPosition_ = content->AnchoredPosition();
  previousViewBounds_ = ViewBounds();
  previousContentBounds_ = ContentBounds();
}

}  // namespace engine::ui
