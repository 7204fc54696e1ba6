#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Ref.h"
#include "framework/number/QelNumberProperties.h"

namespace engine::ui {
class Text;
}

namespace Qelvane::Plugins::QelNumber {

/// A text that counts up or down to a new whole number instead of jumping to it. A plain object owned by
/// a view: the owner calls Update once per frame and asks for changes with ChangeTo. Changes asked for
/// while one runs wait in a queue; with three or more waiting, the count speeds up to catch up.
class QelNumber {
 public:
  /// Text of a value that is already a whole number.
  using NumberFormatter = std::function<std::string(double)>;

  /// Counts on text with the default formatter; times in seconds per change, whatever its distance; the
  /// text is redrawn on every updateInterval-th update (at least 1).
  QelNumber(engine::ui::Text* text, float increaseTime, float decreaseTime, int updateInterval);
  /// The same with a formatter of its own.
  QelNumber(engine::ui::Text* text, NumberFormatter formatter, float increaseTime, float decreaseTime,
            int updateInterval);

  /// A second text that gets the same text; none by default.
  engine::Ref<engine::ui::Text> NumberRichText;

  /// The formatter given, else the default: "N0" in the device's current culture.
  const NumberFormatter& Formatter() const { return formatter_; }

  /// Seconds one count-up takes at normal speed.
  float IncreaseTime() const { return increaseTime_; }
  void SetIncreaseTime(float seconds) { increaseTime_ = seconds; }
  /// Seconds one count-down takes at normal speed.
  float DecreaseTime() const { return decreaseTime_; }

  /// The value shown once every queued change has run.
  int64_t Target() const { return target_; }
  /// The target before the last ChangeTo.
  int64_t PreviousTarget() const { return previousTarget_; }
  /// Makes value the target and shows it at once; queued and running changes go on.
  void SetCurrent(int64_t value);

  /// Queues a change from the current target to `to` and makes `to` the target; it starts at once when
  /// nothing else is queued.
  void ChangeTo(int64_t to);
  /// Drops every queued change, stops the running one and shows the target; AnimationFinished is not raised.
  void ClearAllAnimations();
  /// Advances the running change by one frame of scaled time.
  void Update();
  /// Counts one update and shows value when the count is a multiple of the update interval.
  void CallOnUpdate(double value);

  /// Raised just before a text of another length than the one shown is written (or with no text set).
  engine::EventView<> DigitCountChanged() { return digitCountChanged_.View(); }
  /// Raised when the last queued change has finished.
  engine::EventView<> AnimationFinished() { return animationFinished_.View(); }

 private:
  /// Queued changes grow the speed from this factor on: 3 queued count 10 times as fast.
  static constexpr float kSpeedBase = 10.0f;

  void StartNext();
  void Finish();
  void Redraw(double value);

  engine::Ref<engine::ui::Text> numberText_;
  NumberFormatter formatter_;
  float increaseTime_;
  float decreaseTime_;
  int updateInterval_;
  int updateCounter_ = 0;
  int64_t target_ = 0;
  int64_t previousTarget_ = 0;
  bool running_ = false;
  double current_ = 0.0;
  double end_ = 0.0;
  double distance_ = 0.0;
  std::vector<QelNumberProperties> queue_;
  engine::Event<> digitCountChanged_;
  engine::Event<> animationFinished_;
};

}  // namespace Qelvane::Plugins::QelNumber
