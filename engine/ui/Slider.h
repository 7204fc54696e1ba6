#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class RectTransform;

/// A value between a minimum and a maximum, optionally whole numbers only. Pressing or dragging on the
/// slider's rectangle sets the value from the pointer's place along it. A fill rectangle, when set,
/// stretches from the start to the value; a handle rectangle sits at the value.
class Slider : public Selectable, public IDragHandler {
 public:
  /// Which way the value grows across the rectangle.
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float MinValue() const { return minValue_; }
  /// Sets the lower end; the value is clamped again (raising OnValueChanged when it moves).
  void SetMinValue(float value);
  float MaxValue() const { return maxValue_; }
  void SetMaxValue(float value);
  /// Whether the value is rounded to whole numbers.
  bool WholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool whole);
  Direction GetDirection() const { return direction_; }
  void SetDirection(Direction direction);

  float Value() const { return value_; }
  /// Clamps to [min, max], rounds when whole, and raises OnValueChanged when the value changes.
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  /// The value as a fraction of the range, 0 at the minimum.
  float NormalizedValue() const;
  void SetNormalizedValue(float fraction);

  /// The rectangle stretched from the start to the value, or null.
  void SetFillRect(RectTransform* fill);
  /// The rectangle placed at the value, or null.
  void SetHandleRect(RectTransform* handle);

  /// Raised with the new value.
  UiEvent<float>& OnValueChanged() { return onValueChanged_; }

  void OnPointerDown(const PointerEventData& eventData) override;
  void OnDrag(const PointerEventData& eventData) override;

 private:
  void Set(float value, bool notify);
  float ClampValue(float value) const;
  void UpdateFromPointer(const PointerEventData& eventData);
  void UpdateVisuals();
  int AxisIndex() const;
  bool Reversed() const;

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  bool wholeNumbers_ = false;
  float value_ = 0.0f;
  Direction direction_ = Direction::LeftToRight;
  Ref<RectTransform> fillRect_;
  Ref<RectTransform> handleRect_;
  UiEvent<float> onValueChanged_;
};

}  // namespace engine::ui
