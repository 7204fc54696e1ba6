/*
 * Measures an average frame rate with a coroutine that wakes at a fixed real-time interval and
 * turns the last frame's duration into frames per second. Starting a measurement empties the
 * sample list and registers the coroutine under the sampler's own key, by which it is later looked
 * up and stopped.
 */
#include "core/gm/QelGmFpsSampler.h"

#include <numeric>

#include "core/gm/StandardDeviationEnumerableExtensions.h"
#include "engine/base/Log.h"
#include "engine/base/NumberFormat.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "framework/coroutine/CoroutineController.h"

namespace Qelvane::Plugins::QelGameMaster {
namespace {

using Qelvane::Plugins::QelCoroutine::CoroutineController;

// The running number keeps keys distinct, QelGmFpsSampler1 then QelGmFpsSampler2, so restarting or
// destroying one sampler does not stop another's measurement.
std::string NextKey() {
  static unsigned count = 0;
  std::string key = "QelGmFpsSampler";
  key += std::to_string(++count);
  return key;
}

}  // namespace

QelGmFpsSampler::QelGmFpsSampler() : key_(NextKey()) {}

QelGmFpsSampler::~QelGmFpsSampler() {
  // The coroutine works on this object's members, so it must not outlive them.
  if (IsSampling()) CoroutineController::StopCoroutine(key_);
}

void QelGmFpsSampler::TakeSample(int sampleCount, int sampleRate, std::function<void(float)> onComplete) {
  if (sampleCount < 1 || sampleRate < 1) {
    std::string message = "A frame-rate sampling of ";
    message += std::to_string(sampleCount);
    message += " samples at ";
    message += std::to_string(sampleRate);
    message += " per second is refused: both need to be at least 1.";
    engine::Log::Error(message);
    return;
  }
  // A refused request has returned by now, leaving a running measurement and its samples
  // untouched.
  snapshots_.clear();
  // A measurement still running would append to the new list: it is cancelled, not shared.
  CoroutineController::StartCoroutine(Sample(sampleCount, sampleRate, std::move(onComplete)), key_, true);
}

bool QelGmFpsSampler::IsSampling() const { return CoroutineController::IsCoroutineRunning(key_); }

engine::Routine QelGmFpsSampler::Sample(int sampleCount, int sampleRate, std::function<void(float)> onComplete) {
  const float interval = 1.0f / static_cast<float>(sampleRate);
  // Skipped frames do not count, so a measurement can take longer than sampleCount intervals.
  while (snapshots_.size() < static_cast<size_t>(sampleCount)) {
    co_yield engine::WaitForSecondsRealtime(interval);
    const float frameSeconds = engine::Time::UnscaledDeltaTime();
    // A frame that took no time says nothing about the frame rate.
    if (frameSeconds <= 0.0f) continue;
    snapshots_.push_back(1.0f / frameSeconds);
  }
  // With samples 60, 60, 60 and 20 the mean is 50; 20 lies 30 off, more than one deviation, so it
  // is dropped and the average becomes 60.
  std::vector<float> kept = StandardDeviationEnumerableExtensions::SkipOutliers<float>(
      snapshots_, 1.0, [](const float& sample) { return static_cast<double>(sample); });
  const double sum = std::accumulate(kept.begin(), kept.end(), 0.0);
  const float average = static_cast<float>(sum / static_cast<double>(kept.size()));
  std::string message = "Average FPS of ";
  message += std::to_string(snapshots_.size());
  message += " samples: ";
  message += engine::NumberFormat::FormatFloat(average);
  Log.Debug(message);
  onComplete(average);
}

}  // namespace Qelvane::Plugins::QelGameMaster
