#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace testing_support {

/// An audio backend that plays nothing and writes every call to a journal: "play <clip>", "stop <clip>",
/// "volume <clip> <0..100>", "pause <clip>", "resume <clip>". Voices play until stopped or Finish()ed.
class RecordingAudioBackend : public engine::audio::AudioBackend {
 public:
  int Play(const std::string& clip, float volume, bool loop) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  void Pause(int voice) override;
  void Resume(int voice) override;
  bool IsPlaying(int voice) const override;

  /// Ends the voice as if its clip had played out.
  void Finish(int voice);
  /// Every call so far, in order.
  const std::vector<std::string>& Journal() const { return journal_; }
  /// The journal entries starting with the prefix, in order.
  std::vector<std::string> Entries(const std::string& prefix) const;
  /// The volume of the clip's last playing voice, 0..1; -1 when none plays.
  float VolumeOf(const std::string& clip) const;
  /// Voices of the clip that still play.
  int PlayingCount(const std::string& clip) const;
  void Clear() { journal_.clear(); }

 private:
  struct Voice {
    std::string Clip;
    float Volume = 1.0f;
    bool Playing = true;
  };

  std::vector<std::string> journal_;
  std::unordered_map<int, Voice> voices_;
  int nextVoice_ = 0;
};

}  // namespace testing_support
