#pragma once

#include <string>
#include <vector>

namespace engine::audio {

/// A named set of interchangeable clips played as one sound; each play picks one clip at random.
struct SoundGroup {
  /// The name game code plays it by.
  std::string Name;
  /// Clip file paths; a group without clips plays nothing.
  std::vector<std::string> Clips;
  /// Volume of every play, 0..1, multiplied by the play's own.
  float Volume = 1.0f;
  /// The bus it plays on (stopped together); empty for none.
  std::string Bus;
};

}  // namespace engine::audio
