#include "services/PlayerProgress.h"

#include <cmath>
#include <utility>

namespace Qelvane::Plugins::QelGameMaster {

PlayerProgress::PlayerProgress(std::string name) : stepName(std::move(name)) { Resume(); }

void PlayerProgress::Pause() { stopwatch_.Stop(); }

void PlayerProgress::Resume() { stopwatch_.Start(); }

void PlayerProgress::Finalize(int finalStatus) {
  Pause();
  stepCount = 1;
  status = finalStatus;
  // Rounded to microseconds first, so the clock's floating noise cannot tip an exact half.
  stepDuration = static_cast<int>(std::nearbyint(std::round(stopwatch_.ElapsedSeconds() * 1e6) / 1e6));
}

}  // namespace Qelvane::Plugins::QelGameMaster
