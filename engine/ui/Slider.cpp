/*
 * Keeps a number within a range and mirrors it into the anchors of a fill and a handle rectangle.
 * A press or drag becomes a fraction along the slider's own rectangle, then a value, and ends in
 * Set like the public value setters; there it is clamped, stored, drawn and announced. Changes of
 * range, rounding or direction also redraw, since they can move the visuals while the value stays
 * the same.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Slider::SetMinValue(float value) {
  minValue_ = value;
  Set(value_, true);
  // Set returns early when the value still fits, though its fraction has changed: 5 is 0.5 of
  // 0..10 but about 0.17 of 4..10.
  UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
  maxValue_ = value;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetDirection(Direction direction) {
  direction_ = direction;
  UpdateVisuals();
}

float Slider::ClampValue(float value) const {
  // Sorted because std::clamp needs low <= high, while a range may run downwards, such as 10 to 0.
  const float low = std::min(minValue_, maxValue_);
  const float high = std::max(minValue_, maxValue_);
  value = std::clamp(value, low, high);
  return wholeNumbers_ ? std::round(value) : value;
}

void Slider::Set(float value, bool notify) {
  // NaN equals nothing, itself included, so the unchanged-value check below could not stop it.
  if (std::isnan(value)) {
    Log::Error("A slider on '" + GetGameObject().Name() + "' was given a value that is not a number; it keeps " +
               "its value.");
    return;
  }
  const float clamped = ClampValue(value);
  if (clamped == value_) return;
  value_ = clamped;
  UpdateVisuals();
  if (notify) onValueChanged_.Invoke(value_);
}

float Slider::NormalizedValue() const {
  if (minValue_ == maxValue_) return 0.0f;
  // A downward range works too: 4 in 10..0 gives -6 / -10 = 0.6.
  return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float fraction) {
  SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(fraction, 0.0f, 1.0f));
}

void Slider::SetFillRect(RectTransform* fill) {
  fillRect_ = fill;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
  handleRect_ = handle;
  UpdateVisuals();
}

int Slider::AxisIndex() const {
  return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

void Slider::UpdateVisuals() {
  const int axis = AxisIndex();
  const float fraction = NormalizedValue();
  if (RectTransform* fill = fillRect_.Get()) {
    Vector2 low(0.0f);
    Vector2 high(1.0f);
    if (Reversed())
      low[axis] = 1.0f - fraction;
    else
      high[axis] = fraction;
    fill->SetAnchorMin(low);
    fill->SetAnchorMax(high);
  }
  if (RectTransform* handle = handleRect_.Get()) {
    Vector2 low(0.0f);
    Vector2 high(1.0f);
    // Equal anchors pin the handle to one point along the axis; across it the anchors span the
    // whole rectangle.
    low[axis] = high[axis] = Reversed() ? 1.0f - fraction : fraction;
    handle->SetAnchorMin(low);
    handle->SetAnchorMax(high);
  }
}

void Slider::UpdateFromPointer(const PointerEventData& eventData) {
  const RectTransform* rect = GetComponent<RectTransform>();
  if (rect == nullptr) return;
  const Rect area = rect->GetRect();
  const int axis = AxisIndex();
  const float length = area.Size()[axis];
  if (length <= 0.0f) return;
  // With the left edge at -50 and a length of 200, a local x of 100 gives 0.75, or 0.25 once
  // reversed.
  const float along = (rect->ScreenPointToLocal(eventData.position)[axis] - area.Min()[axis]) / length;
  const float fraction = std::clamp(along, 0.0f, 1.0f);
  SetNormalizedValue(Reversed() ? 1.0f - fraction : fraction);
}

void Slider::OnPointerDown(const PointerEventData& eventData) {
  Selectable::OnPointerDown(eventData);
  if (IsActiveAndEnabled() && IsInteractable()) UpdateFromPointer(eventData);
}

void Slider::OnDrag(const PointerEventData& eventData) {
  if (IsActiveAndEnabled() && IsInteractable()) UpdateFromPointer(eventData);
}

}  // namespace engine::ui
