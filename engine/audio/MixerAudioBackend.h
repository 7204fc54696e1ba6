#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine::audio {

/// Voices on SDL2_mixer's channels, clips loaded once and kept. When no audio device opens it logs once and
/// stays silent: every play returns -1. A clip that does not load is logged once and plays nothing. Clips made in
/// code are kept as in-memory WAV data converted to the device's format.
class MixerAudioBackend : public AudioBackend {
 public:
  MixerAudioBackend();
  ~MixerAudioBackend() override;
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  /// Whether a device opened.
  bool IsOpen() const { return open_; }

  void LoadClip(const std::string& clip, const std::vector<int16_t>& samples, int sampleRate) override;
  int Play(const std::string& clip, float volume, bool loop) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  void SetPosition(int voice, int angleDegrees, float distance) override;
  void Pause(int voice) override;
  void Resume(int voice) override;
  bool IsPlaying(int voice) const override;
  void SetMasterVolume(float volume) override;

 private:
  Mix_Chunk* Load(const std::string& clip);
  int ChannelOf(int voice) const;
  static int FreeChannel();

  bool open_ = false;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;
  std::unordered_set<std::string> failedClips_;
  // A channel is reused by later plays: a voice stays valid only while its channel still plays it.
  std::unordered_map<int, int> channelOfVoice_;
  std::unordered_map<int, int> voiceOfChannel_;
  int nextVoice_ = 0;
};

}  // namespace engine::audio
