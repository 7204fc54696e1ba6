#include "services/PlayerProgress.h"

#include <cmath>
#include <utility>

#include "engine/core/Time.h"

namespace Qelvane::Plugins::QelGameMaster {

PlayerProgress::PlayerProgress(std::string name) : stepName(std::move(name)) { Resume(); }

void PlayerProgress::Pause() {
  if (!running_) return;
  elapsed_ += engine::Time::RealtimeSinceStartupAsDouble() - startedAt_;
  running_ = false;
}

void PlayerProgress::Resume() {
  if (running_) return;
  startedAt_ = engine::Time::RealtimeSinceStartupAsDouble();
  running_ = true;
}

void PlayerProgress::Finalize(int finalStatus) {
  Pause();
  stepCount = 1;
  status = finalStatus;
  // Rounded to microseconds first, so the clock's floating noise cannot tip an exact half.
  stepDuration = static_cast<int>(std::nearbyint(std::round(elapsed_ * 1e6) / 1e6));
}

}  // namespace Qelvane::Plugins::QelGameMaster
