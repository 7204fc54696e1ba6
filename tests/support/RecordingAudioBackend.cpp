/*
 * Keeps a table of voices beside a text journal, so tests can check both the calls made and the
 * state they left. Play hands out a voice id, and later calls look it up; those on an unknown or
 * ended voice change nothing and leave no entry. Ended voices stay in the table with Playing
 * false, and the queries by clip name skip them.
 */
#include "tests/support/RecordingAudioBackend.h"

#include <cmath>

namespace testing_support {

namespace {
// Rounds instead of truncating, so 0.996 is written as 100 and not 99.
std::string Percent(float volume) { return std::to_string(static_cast<int>(std::lround(volume * 100.0f))); }
}  // namespace

void RecordingAudioBackend::LoadClip(const std::string& clip, const std::vector<int16_t>& samples, int sampleRate) {
  std::string entry = "load " + clip;
  entry += " ";
  entry += std::to_string(samples.size());
  journal_.push_back(entry);
  // Loading a clip again replaces its samples and rate, while the journal keeps both loads.
  clips_[clip] = LoadedClip{samples, sampleRate};
}

// The starting volume is not in the entry; VolumeOf reports it. A clip that was never loaded is
// accepted too.
int RecordingAudioBackend::Play(const std::string& clip, float volume, bool loop) {
  journal_.push_back("play " + clip + (loop ? " loop" : ""));
  voices_[nextVoice_] = Voice{clip, volume, true, std::nullopt};
  // Ids count up from 0 and are not reused, so a stale id cannot reach a newer voice.
  return nextVoice_++;
}

void RecordingAudioBackend::Stop(int voice) {
  auto found = voices_.find(voice);
  // A second Stop, or one after Finish, adds no entry, so each "stop" marks a voice that was still
  // playing.
  if (found == voices_.end() || !found->second.Playing) return;
  found->second.Playing = false;
  journal_.push_back("stop " + found->second.Clip);
}

void RecordingAudioBackend::SetVolume(int voice, float volume) {
  auto found = voices_.find(voice);
  if (found == voices_.end() || !found->second.Playing) return;
  found->second.Volume = volume;
  std::string entry = "volume " + found->second.Clip;
  entry += " ";
  entry += Percent(volume);
  journal_.push_back(entry);
}

void RecordingAudioBackend::SetPosition(int voice, int angleDegrees, float distance) {
  auto found = voices_.find(voice);
  if (found == voices_.end() || !found->second.Playing) return;
  found->second.Place = Placement{angleDegrees, distance};
  std::string entry = "position " + found->second.Clip;
  entry += " ";
  entry += std::to_string(angleDegrees);
  entry += " ";
  entry += Percent(distance);
  journal_.push_back(entry);
}

// Kept apart from the voices: VolumeOf does not scale by it.
void RecordingAudioBackend::SetMasterVolume(float volume) {
  masterVolume_ = volume;
  journal_.push_back("master " + Percent(volume));
}

// Only the journal notes a pause. The voice still counts as playing, so IsPlaying stays true and
// it can be stopped or resumed.
void RecordingAudioBackend::Pause(int voice) {
  auto found = voices_.find(voice);
  if (found != voices_.end() && found->second.Playing) journal_.push_back("pause " + found->second.Clip);
}

void RecordingAudioBackend::Resume(int voice) {
  auto found = voices_.find(voice);
  if (found != voices_.end() && found->second.Playing) journal_.push_back("resume " + found->second.Clip);
}

bool RecordingAudioBackend::IsPlaying(int voice) const {
  auto found = voices_.find(voice);
  return found != voices_.end() && found->second.Playing;
}

// Leaves no journal entry, which tells a clip that played out from one the game stopped.
void RecordingAudioBackend::Finish(int voice) {
  auto found = voices_.find(voice);
  if (found != voices_.end()) found->second.Playing = false;
}

// Matches plain text, not whole names: "play hit" also finds "play hit loop" and "play hit2".
std::vector<std::string> RecordingAudioBackend::Entries(const std::string& prefix) const {
  std::vector<std::string> matching;
  for (const std::string& entry : journal_)
    if (entry.starts_with(prefix)) matching.push_back(entry);
  return matching;
}

float RecordingAudioBackend::VolumeOf(const std::string& clip) const {
  // The map has no order, so the latest voice is found by its highest id. With voices 0 and 3 of a
  // clip playing, 3 is chosen; once it ends, 0 is.
  int best = -1;
  for (const auto& [id, voice] : voices_)
    if (voice.Playing && voice.Clip == clip && id > best) best = id;
  return best < 0 ? -1.0f : voices_.at(best).Volume;
}

int RecordingAudioBackend::PlayingCount(const std::string& clip) const {
  int count = 0;
  for (const auto& [id, voice] : voices_)
    if (voice.Playing && voice.Clip == clip) ++count;
  return count;
}

std::optional<RecordingAudioBackend::Placement> RecordingAudioBackend::PlacementOf(const std::string& clip) const {
  int best = -1;
  for (const auto& [id, voice] : voices_)
    if (voice.Playing && voice.Clip == clip && id > best) best = id;
  // A voice that was never placed holds an empty Place, so it gives the same result as no voice.
  return best < 0 ? std::nullopt : voices_.at(best).Place;
}

const std::vector<int16_t>& RecordingAudioBackend::SamplesOf(const std::string& clip) const {
  // Static because the function returns a reference, which must stay valid after the call when the
  // clip is unknown.
  static const std::vector<int16_t> none;
  auto found = clips_.find(clip);
  return found == clips_.end() ? none : found->second.Samples;
}

int RecordingAudioBackend::SampleRateOf(const std::string& clip) const {
  auto found = clips_.find(clip);
  return found == clips_.end() ? 0 : found->second.SampleRate;
}

}  // namespace testing_support
