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
  stepDuration = static_cast<int>(std::nearbyint(elapsed_));
}

}  // namespace Qelvane::Plugins::QelGameMaster
