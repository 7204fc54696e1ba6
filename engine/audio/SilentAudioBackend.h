#pragma once

#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine::audio {

/// The sound device of a program without sound, such as the headless runner: it opens nothing and plays nothing
/// (every play returns -1, as a machine without an audio device does), keeps no clip, and counts the plays it
/// was asked for.
class SilentAudioBackend : public AudioBackend {
 public:
  /// Plays asked for so far.
  long Plays() const { return plays_; }

  bool KeepsClips() const override { return false; }
  void LoadClip(const std::string&, const std::vector<int16_t>&, int) override {}
  int Play(const std::string&, float, bool) override {
    ++plays_;
    return -1;
  }
  void Stop(int) override {}
  void SetVolume(int, float) override {}
  void SetPosition(int, int, float) override {}
  void Pause(int) override {}
  void Resume(int) override {}
  bool IsPlaying(int) const override { return false; }
  void SetMasterVolume(float) override {}

 private:
  long plays_ = 0;
};

}  // namespace engine::audio
