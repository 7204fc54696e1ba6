#include "engine/render/FrameRatePacer.h"

#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/render/FrameRate.h"

namespace engine {

FrameRatePacer::FrameRatePacer(Platform platform) : platform_(std::move(platform)) {}

void FrameRatePacer::ApplyVSync() {
  const bool asked = FrameRate::VSync();
  if (vsyncAsked_ == asked) return;
  vsyncAsked_ = asked;
  if (platform_.setSwapInterval(asked ? 1 : 0)) {
    vsyncInForce_ = asked;
    return;
  }
  std::string message = "The window refused to ";
  message += asked ? "wait for" : "stop waiting for";
  message += " the display's refresh; ";
  message += vsyncInForce_ ? "the display keeps pacing the frames." : "frames are paced by the target rate.";
  Log::Error(message);
}

void FrameRatePacer::FramePresented() {
  ApplyVSync();
  const int target = FrameRate::Target();
  if (vsyncInForce_ || target < 1) {
    nextRelease_.reset();
    return;
  }
  const double period = 1.0 / static_cast<double>(target);
  const double now = platform_.now();
  // A new target, or a frame late by more than a whole period, starts the count afresh instead of rushing the
  // next frames to catch up.
  if (target != target_ || !nextRelease_ || now > *nextRelease_ + period) {
    target_ = target;
    nextRelease_ = now + period;
    return;
  }
  if (now < *nextRelease_) platform_.sleep(*nextRelease_ - now);
  *nextRelease_ += period;
}

}  // namespace engine
