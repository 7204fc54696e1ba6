#pragma once

#include <string>
#include <vector>

namespace engine::audio {

/// A named music channel: one clip at a time, looping, crossfading when another clip is triggered.
struct Playlist {
  /// The name game code reaches it by.
  std::string Name;
  /// Clip names the playlist can trigger, each the file path it plays.
  std::vector<std::string> Clips;
  /// Seconds (real time) a change of clip crossfades over; 0 switches at once.
  float CrossfadeSeconds = 1.0f;
  /// Starting volume, 0..1.
  float Volume = 1.0f;
};

}  // namespace engine::audio
