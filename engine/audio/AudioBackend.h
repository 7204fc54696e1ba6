#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::audio {

/// What the audio manager asks of a sound device: voices that play one clip each. The SDL mixer implements it
/// for the game; tests put a recorder in its place.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  /// Whether clips made in code are worth handing over: a device that plays nothing says no, so that nobody
  /// synthesises their samples.
  virtual bool KeepsClips() const { return true; }
  /// Keeps a clip made in code (mono 16-bit samples at sampleRate Hz) under a name that plays like a file path;
  /// a clip already kept under that name is replaced.
  virtual void LoadClip(const std::string& clip, const std::vector<int16_t>& samples, int sampleRate) = 0;
  /// Starts the clip (a file path or a loaded name) at volume 0..1, looping when asked; the new voice's id, or -1
  /// when nothing plays. A new voice plays straight ahead of the listener.
  virtual int Play(const std::string& clip, float volume, bool loop) = 0;
  /// Stops the voice; an unknown or finished voice is ignored.
  virtual void Stop(int voice) = 0;
  /// Sets the voice's volume, 0..1.
  virtual void SetVolume(int voice, float volume) = 0;
  /// Places the voice around the listener: angle in whole degrees clockwise from straight ahead (0..359, 90 is to
  /// the right), distance from 0 (at the listener) to 1 (the faintest).
  virtual void SetPosition(int voice, int angleDegrees, float distance) = 0;
  /// Holds the voice where it is.
  virtual void Pause(int voice) = 0;
  /// Goes on with a held voice.
  virtual void Resume(int voice) = 0;
  /// Whether the voice is still playing or held.
  virtual bool IsPlaying(int voice) const = 0;
  /// Sets the listener's volume over every voice, 0..1.
  virtual void SetMasterVolume(float volume) = 0;
};

}  // namespace engine::audio
