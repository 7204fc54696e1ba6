/*
 * Steps a virtual clock, sleeping first while requests are on the wire; a step without any drops
 * the anchors, so the next wait starts afresh.
 */
#include "engine/net/WallClockPacer.h"

#include <thread>

#include "engine/core/Clock.h"
#include "engine/net/HttpClient.h"

namespace engine {

void WallClockPacer::Advance(double seconds) {
  if (!http_.HasRequestsOnTheWire()) {
    pacing_ = false;
    clock_.Advance(seconds);
    return;
  }
  if (!pacing_) {
    pacing_ = true;
    wallAnchor_ = std::chrono::steady_clock::now();
    virtualAnchor_ = clock_.RealSeconds();
  }
  // Measured from the anchors rather than the previous step, so late wake-ups don't add up.
  const std::chrono::duration<double> ahead(clock_.RealSeconds() + seconds - virtualAnchor_);
  std::this_thread::sleep_until(wallAnchor_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(ahead));
  clock_.Advance(seconds);
}

}  // namespace engine
