#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace testing_support {

/// An audio backend that plays nothing and writes every call to a journal: "play <clip>", "stop <clip>",
/// "volume <clip> <0..100>", "position <clip> <angle> <distance 0..100>", "pause <clip>", "resume <clip>",
/// "master <0..100>" and "load <clip> <samples>". Voices play until stopped or Finish()ed.
class RecordingAudioBackend : public engine::audio::AudioBackend {
 public:
  /// Where a voice was last placed.
  struct Placement {
    int Angle = 0;
    float Distance = 0.0f;
  };

  void LoadClip(const std::string& clip, const std::vector<int16_t>& samples, int sampleRate) override;
  int Play(const std::string& clip, float volume, bool loop) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  void SetPosition(int voice, int angleDegrees, float distance) override;
  void Pause(int voice) override;
  void Resume(int voice) override;
  bool IsPlaying(int voice) const override;
  void SetMasterVolume(float volume) override;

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
  /// The placement of the clip's last playing voice; none when it plays unplaced or not at all.
  std::optional<Placement> PlacementOf(const std::string& clip) const;
  /// The master volume last set, 0..1; 1 before any.
  float MasterVolume() const { return masterVolume_; }
  /// The samples of a loaded clip; empty for one never loaded.
  const std::vector<int16_t>& SamplesOf(const std::string& clip) const;
  /// The sample rate of a loaded clip, Hz; 0 for one never loaded.
  int SampleRateOf(const std::string& clip) const;
  void Clear() { journal_.clear(); }

 private:
  struct Voice {
    std::string Clip;
    float Volume = 1.0f;
    bool Playing = true;
    std::optional<Placement> Place;
  };
  struct LoadedClip {
    std::vector<int16_t> Samples;
    int SampleRate = 0;
  };

  std::vector<std::string> journal_;
  std::unordered_map<int, Voice> voices_;
  std::unordered_map<std::string, LoadedClip> clips_;
  float masterVolume_ = 1.0f;
  int nextVoice_ = 0;
};

}  // namespace testing_support
