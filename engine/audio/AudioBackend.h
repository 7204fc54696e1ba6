#pragma once

#include <string>

namespace engine::audio {

/// What the audio manager asks of a sound device: voices that play one clip each. The SDL mixer implements it
/// for the game; tests put a recorder in its place.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  /// Starts the clip (a file path) at volume 0..1, looping when asked; the new voice's id, or -1 when nothing plays.
  virtual int Play(const std::string& clip, float volume, bool loop) = 0;
  /// Stops the voice; an unknown or finished voice is ignored.
  virtual void Stop(int voice) = 0;
  /// Sets the voice's volume, 0..1.
  virtual void SetVolume(int voice, float volume) = 0;
  /// Holds the voice where it is.
  virtual void Pause(int voice) = 0;
  /// Goes on with a held voice.
  virtual void Resume(int voice) = 0;
  /// Whether the voice is still playing or held.
  virtual bool IsPlaying(int voice) const = 0;
};

}  // namespace engine::audio
