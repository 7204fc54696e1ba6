/*
 * Counts a shown number towards its target through a queue of changes whose front entry is the
 * running one. ChangeTo appends an entry, and StartNext loads the front one into current_, end_
 * and distance_. Update moves current_ until the end is reached; Finish then draws the end,
 * removes the entry and starts the next. ChangeTo moves target_ at once, ahead of the display, so
 * a following change begins there.
 */
#include "framework/number/QelNumber.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/base/Culture.h"
#include "engine/base/Log.h"
#include "engine/base/NumberFormat.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace Qelvane::Plugins::QelNumber {
namespace {

const QelNumber::NumberFormatter& DefaultFormatter() {
  static const QelNumber::NumberFormatter formatter = [](double value) {
    return engine::NumberFormat::FormatN(value, 0, engine::Culture::Device());
  };
  return formatter;
}

/// Characters, not bytes, so a multi-byte group separator counts once.
size_t CharacterCount(const std::string& text) {
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped: "1 000" with a two-byte
  // no-break space is six bytes but counts five.
  size_t count = 0;
  for (const char byte : text)
    if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) ++count;
  return count;
}

int ValidInterval(int updateInterval) {
  if (updateInterval >= 1) return updateInterval;
  engine::Log::Error("An animated number's update interval must be at least 1; redrawing on every update.");
  return 1;
}

}  // namespace

QelNumber::QelNumber(engine::ui::Text* text, float increaseTime, float decreaseTime, int updateInterval)
    : QelNumber(text, DefaultFormatter(), increaseTime, decreaseTime, updateInterval) {}

QelNumber::QelNumber(engine::ui::Text* text, NumberFormatter formatter, float increaseTime, float decreaseTime,
                     int updateInterval)
    : numberText_(text),
      formatter_(formatter ? std::move(formatter) : DefaultFormatter()),
      increaseTime_(increaseTime),
      decreaseTime_(decreaseTime),
      updateInterval_(ValidInterval(updateInterval)) {}

void QelNumber::SetCurrent(int64_t value) {
  target_ = value;
  Redraw(static_cast<double>(value));
}

void QelNumber::ChangeTo(int64_t to) {
  const int64_t from = target_;
  previousTarget_ = target_;
  target_ = to;
  queue_.emplace_back(from, to, from < to ? increaseTime_ : decreaseTime_);
  // A size of 1 means nothing was running; otherwise Finish gets to the new entry later.
  if (queue_.size() == 1) StartNext();
}

void QelNumber::ClearAllAnimations() {
  queue_.clear();
  running_ = false;
  Redraw(static_cast<double>(target_));
}

void QelNumber::Update() {
  if (!running_) return;
  const size_t queued = queue_.size();
  // The count includes the running change: 2 queued give speed 1, 3 give 10 and 6 give 20.
  const float speed = queued < 3 ? 1.0f : kSpeedBase * (static_cast<float>(queued) / 3.0f);
  const bool rising = current_ < end_;
  const float time = rising ? increaseTime_ : decreaseTime_;
  // A change without a duration jumps to its end.
  const double step = time > 0.0f ? distance_ * engine::Time::DeltaTime() * speed / time
                                  : std::numeric_limits<double>::infinity();
  current_ += rising ? step : -step;
  CallOnUpdate(current_);
  if (rising ? current_ >= end_ : current_ <= end_) Finish();
}

void QelNumber::CallOnUpdate(double value) {
  ++updateCounter_;
  if (updateCounter_ % updateInterval_ == 0) Redraw(value);
}

void QelNumber::StartNext() {
  if (queue_.empty()) {
    // The queue is already empty here, so a listener that calls ChangeTo starts its change at
    // once.
    animationFinished_.Raise();
    return;
  }
  const QelNumberProperties& next = queue_.front();
  current_ = static_cast<double>(next.From);
  end_ = static_cast<double>(next.To);
  distance_ = std::abs(end_ - current_);
  running_ = true;
}

void QelNumber::Finish() {
  // Drawn whatever the update interval, so the last value is not skipped.
  Redraw(end_);
  running_ = false;
  queue_.erase(queue_.begin());
  StartNext();
}

void QelNumber::Redraw(double value) {
  // Floor rounds down on both sides of zero: 41.9 draws 41 and -1.5 draws -2. The old text has to
  // be measured before SetText replaces it.
  const std::string text = formatter_(std::floor(value));
  engine::ui::Text* numberText = numberText_.Get();
  if (numberText == nullptr || CharacterCount(numberText->GetText()) != CharacterCount(text))
    digitCountChanged_.Raise();
  if (numberText != nullptr) numberText->SetText(text);
  if (engine::ui::Text* richText = NumberRichText.Get()) richText->SetText(text);
}

}  // namespace Qelvane::Plugins::QelNumber
