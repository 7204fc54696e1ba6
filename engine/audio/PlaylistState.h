#pragma once

namespace engine::audio {

/// Where a playlist stands; NotInScene for a name the audio content does not have.
enum class PlaylistState : int {
  NotInScene = 0,
  Stopped = 1,
  Playing = 2,
  Paused = 3,
  Crossfading = 4,
};

}  // namespace engine::audio
