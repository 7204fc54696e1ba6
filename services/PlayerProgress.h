#pragma once

#include <string>

#include "engine/core/Stopwatch.h"

namespace Qelvane::Plugins::QelGameMaster {

/// One funnel step: its name, how many finished steps it stands for, their whole seconds of foreground time and
/// how they ended. Its stopwatch runs from creation until Finalize, paused while the app is in the background.
class PlayerProgress {
 public:
  /// An empty step with an idle stopwatch: the form a stored step is read into.
  PlayerProgress() = default;
  /// A step of that name whose stopwatch starts at once.
  explicit PlayerProgress(std::string stepName);

  /// The step's name followed by its status in decimal, e.g. "L070".
  std::string Key() const { return stepName + std::to_string(status); }
  /// Stops the stopwatch when it runs.
  void Pause();
  /// Starts the stopwatch when it does not run.
  void Resume();
  /// Stops the stopwatch and makes this one finished step with the status, its duration the elapsed seconds
  /// rounded half to even.
  void Finalize(int finalStatus);

  std::string stepName;  ///< the step's name
  int stepCount = 0;     ///< finished steps it stands for; merged steps add up
  int stepDuration = 0;  ///< whole seconds; merged steps add up
  int status = 0;        ///< how the step ended

 private:
  engine::Stopwatch stopwatch_;
};

}  // namespace Qelvane::Plugins::QelGameMaster
