#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/log/QelLog.h"

namespace engine {
class Routine;
}

namespace Qelvane::Plugins::QelGameMaster {

/// Measures the frame rate: a number of samples at a fixed rate in real time, averaged without outliers.
/// One measurement runs at a time per sampler; starting another cancels the one still running.
class QelGmFpsSampler {
 public:
  QelGmFpsSampler();
  /// Cancels a measurement still running; its callback never runs.
  ~QelGmFpsSampler();
  QelGmFpsSampler(const QelGmFpsSampler&) = delete;
  QelGmFpsSampler& operator=(const QelGmFpsSampler&) = delete;

  /// Takes sampleCount frame rates, one every 1 / sampleRate seconds of real time, each from the last frame's
  /// unscaled duration (frames of zero duration are skipped), then calls onComplete with their mean after
  /// dropping those more than one standard deviation off, in frames per second.
  void TakeSample(int sampleCount, int sampleRate, std::function<void(float)> onComplete);
  /// Whether a measurement is running.
  bool IsSampling() const;

  /// The sampler's logger, threshold Info.
  QelLog::QelLog Log{"QelGmFpsSampler", QelLog::DebugLevels::Info};

 private:
  engine::Routine Sample(int sampleCount, int sampleRate, std::function<void(float)> onComplete);

  std::string key_;  // the registry key of this sampler's measurement
  std::vector<float> snapshots_;
};

}  // namespace Qelvane::Plugins::QelGameMaster
