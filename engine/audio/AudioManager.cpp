/*
 * Starts backend voices for named sound groups and playlists and keeps their state in step with
 * the device. A group play picks a random clip and records the new voice in the group's list,
 * which is pruned by asking the backend what still plays; a playlist holds at most a current voice
 * and a fading one. Two engine hooks drive the rest: Update advances crossfades and prunes,
 * FollowSources places positioned voices again. Muting only sets voice volumes to 0, so muted
 * sounds keep running.
 */
#include "engine/audio/AudioManager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioBackend.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace engine::audio {

namespace {
AudioManager* current = nullptr;
}

AudioManager::AudioManager(Engine& engine, std::unique_ptr<AudioBackend> backend)
    : engine_(engine), backend_(std::move(backend)) {
  current = this;
  // Both hooks capture this, so the destructor has to remove them before the members they use are
  // gone.
  hook_ = engine_.AddHook(FramePhase::Tweens, [this] { Update(Time::UnscaledDeltaTime()); });
  // After the camera brain, so a sound is placed against the camera of this frame's picture.
  placementHook_ = engine_.AddHook(FramePhase::Render, [this] { FollowSources(); });
}

AudioManager::~AudioManager() {
  engine_.RemoveHook(placementHook_);
  engine_.RemoveHook(hook_);
  // A manager created later has already taken over current; only the one still registered clears
  // it.
  if (current == this) current = nullptr;
}

AudioManager* AudioManager::Current() { return current; }

void AudioManager::AddGroup(SoundGroup group) {
  // The name is copied first because the group is moved from in the next statement.
  std::string name = group.Name;
  groups_[name] = GroupState{std::move(group), false, {}};
}

void AudioManager::AddPlaylist(Playlist playlist) {
  std::string name = playlist.Name;
  PlaylistRuntime runtime;
  runtime.Content = std::move(playlist);
  playlists_[name] = std::move(runtime);
}

AudioManager::GroupState* AudioManager::FindGroup(const std::string& name, bool logMissing) {
  auto found = groups_.find(name);
  if (found != groups_.end()) return &found->second;
  if (logMissing) Log::Error("Audio: no sound group named \"" + name + "\".");
  return nullptr;
}

const AudioManager::GroupState* AudioManager::FindGroup(const std::string& name) const {
  auto found = groups_.find(name);
  return found == groups_.end() ? nullptr : &found->second;
}

AudioManager::PlaylistRuntime* AudioManager::FindPlaylist(const std::string& name, bool logMissing) {
  auto found = playlists_.find(name);
  if (found != playlists_.end()) return &found->second;
  if (logMissing) Log::Error("Audio: no playlist named \"" + name + "\".");
  return nullptr;
}

const AudioManager::PlaylistRuntime* AudioManager::FindPlaylist(const std::string& name) const {
  auto found = playlists_.find(name);
  return found == playlists_.end() ? nullptr : &found->second;
}

// Drops the voices the backend no longer reports as playing; held ones stay, since IsPlaying
// counts them.
void AudioManager::PruneVoices(GroupState& group) {
  std::erase_if(group.Voices, [this](const GroupVoice& voice) { return !backend_->IsPlaying(voice.Id); });
}

bool AudioManager::KeepsClips() const { return backend_->KeepsClips(); }

void AudioManager::LoadClip(const std::string& clip, const std::vector<int16_t>& samples, int sampleRate) {
  backend_->LoadClip(clip, samples, sampleRate);
}

std::optional<SoundPlayResult> AudioManager::PlaySound(const std::string& name, float volume) {
  return Play(name, volume, nullptr);
}

std::optional<SoundPlayResult> AudioManager::PlaySoundAt(const std::string& name, Transform& source, float volume) {
  return Play(name, volume, &source);
}

// Shared path of PlaySound (null source) and PlaySoundAt. An unknown or empty group gives nullopt,
// while a device that starts no voice still gives a result, with Voice -1.
std::optional<SoundPlayResult> AudioManager::Play(const std::string& name, float volume, Transform* source) {
  GroupState* group = FindGroup(name, true);
  if (group == nullptr || group->Content.Clips.empty()) return std::nullopt;
  const auto& clips = group->Content.Clips;
  const std::string& clip = clips[static_cast<size_t>(Random::Global().Range(0, static_cast<int>(clips.size())))];
  // Capped at 1: a group at 0.8 played at 1.5 gives 1.2 and becomes 1. The voice stores this value
  // even when a muted group starts it at 0, so that unmuting can restore it.
  float voiceVolume = std::clamp(group->Content.Volume * volume, 0.0f, 1.0f);
  int id = backend_->Play(clip, group->Muted ? 0.0f : voiceVolume, false);
  PruneVoices(*group);
  if (id < 0) return SoundPlayResult{name, clip, id};
  GroupVoice voice;
  voice.Id = id;
  voice.Volume = voiceVolume;
  if (source != nullptr) {
    voice.Positioned = true;
    voice.Source = source;
    if (Camera* listener = Camera::Main()) Place(voice, listener->GetTransform(), true);
  }
  group->Voices.push_back(voice);
  voicesMayPlay_ = true;
  return SoundPlayResult{name, clip, id};
}

// Hands the backend the source's direction and distance as the listener hears them. With always
// false an unchanged placement is skipped; a new voice passes true because its stored zeros were
// never handed over.
void AudioManager::Place(GroupVoice& voice, const Transform& listener, bool always) {
  const Transform* source = voice.Source.Get();
  if (source == nullptr) return;
  // Undoing the listener's rotation puts the offset in its own axes. Height adds to the distance
  // but not to the angle, which uses x and z alone.
  const Vector3 offset = glm::inverse(listener.Rotation()) * (source->Position() - listener.Position());
  const float metres = glm::length(offset);
  int angle = 0;
  if (metres > 1e-4f) {
    // Clockwise from the listener's forward (+z) towards its right (+x).
    angle = static_cast<int>(std::lround(glm::degrees(std::atan2(offset.x, offset.z))));
    // atan2 gives -180 to 180 but the backend wants 0 to 359: a source straight to the left comes
    // out as -90 and becomes 270.
    angle = ((angle % 360) + 360) % 360;
  }
  // Whole steps of 1/255 compare exactly and let tiny moves send nothing: 15 metres of 60 is 0.25,
  // or 63.75 steps, stored as 64.
  const int distance = static_cast<int>(std::lround(std::clamp(metres / kHearingRange, 0.0f, 1.0f) * 255.0f));
  if (!always && angle == voice.Angle && distance == voice.Distance) return;
  voice.Angle = angle;
  voice.Distance = distance;
  backend_->SetPosition(voice.Id, angle, static_cast<float>(distance) / 255.0f);
}

void AudioManager::FollowSources() {
  if (!voicesMayPlay_) return;
  Camera* listener = Camera::Main();
  if (listener == nullptr) return;
  for (auto& [name, group] : groups_) {
    PruneVoices(group);
    for (GroupVoice& voice : group.Voices)
      if (voice.Positioned) Place(voice, listener->GetTransform(), false);
  }
}

void AudioManager::StopSound(const std::string& name) {
  GroupState* group = FindGroup(name, true);
  if (group == nullptr) return;
  for (const GroupVoice& voice : group->Voices) backend_->Stop(voice.Id);
  group->Voices.clear();
}

bool AudioManager::IsPlaying(const std::string& name) const {
  const GroupState* group = FindGroup(name);
  if (group == nullptr) return false;
  // The list may hold finished voices until the next prune, so the backend has the last word.
  return std::any_of(group->Voices.begin(), group->Voices.end(),
                     [this](const GroupVoice& voice) { return backend_->IsPlaying(voice.Id); });
}

void AudioManager::SetGroupMuted(const std::string& name, bool muted) {
  GroupState* group = FindGroup(name, true);
  if (group == nullptr || group->Muted == muted) return;
  group->Muted = muted;
  PruneVoices(*group);
  for (const GroupVoice& voice : group->Voices) backend_->SetVolume(voice.Id, muted ? 0.0f : voice.Volume);
}

void AudioManager::SetAllGroupsMuted(bool muted) {
  for (auto& [name, group] : groups_) SetGroupMuted(name, muted);
}

bool AudioManager::IsGroupMuted(const std::string& name) const {
  const GroupState* group = FindGroup(name);
  return group != nullptr && group->Muted;
}

void AudioManager::StopBus(const std::string& bus) {
  for (auto& [name, group] : groups_) {
    if (group.Content.Bus != bus) continue;
    for (const GroupVoice& voice : group.Voices) backend_->Stop(voice.Id);
    group.Voices.clear();
  }
}

// Pushes the volume that fits the current state to the device, so State, FadeElapsed and the mute
// flag must be set before the call.
void AudioManager::ApplyPlaylistVolume(PlaylistRuntime& playlist) {
  float volume = playlistsMuted_ ? 0.0f : playlist.Content.Volume;
  if (playlist.State == PlaylistState::Crossfading) {
    // The divisor is above 0 because Crossfading is entered only with a positive CrossfadeSeconds.
    // A quarter second into a one-second fade at volume 0.8, the new voice gets 0.2 and the old
    // one 0.6.
    float share = std::clamp(playlist.FadeElapsed / playlist.Content.CrossfadeSeconds, 0.0f, 1.0f);
    backend_->SetVolume(playlist.Voice, volume * share);
    backend_->SetVolume(playlist.FadingVoice, volume * (1.0f - share));
  } else if (playlist.Voice >= 0) {
    backend_->SetVolume(playlist.Voice, volume);
  }
}

void AudioManager::TriggerPlaylistClip(const std::string& name, const std::string& clip) {
  PlaylistRuntime* playlist = FindPlaylist(name, true);
  if (playlist == nullptr) return;
  const auto& clips = playlist->Content.Clips;
  if (std::find(clips.begin(), clips.end(), clip) == clips.end()) {
    Log::Error("Audio: playlist \"" + name + "\" has no clip \"" + clip + "\".");
    return;
  }
  // There is room for one fading voice: a third clip during a crossfade cuts the oldest, and the
  // clip that was fading in becomes the one fading out.
  if (playlist->FadingVoice >= 0) backend_->Stop(playlist->FadingVoice);
  playlist->FadingVoice = -1;
  bool crossfade = playlist->State == PlaylistState::Playing || playlist->State == PlaylistState::Crossfading;
  crossfade = crossfade && playlist->Content.CrossfadeSeconds > 0.0f;
  if (crossfade) {
    playlist->FadingVoice = playlist->Voice;
  } else if (playlist->Voice >= 0) {
    backend_->Stop(playlist->Voice);
  }
  playlist->Clip = clip;
  // A crossfade starts silent, as its share is 0 at FadeElapsed 0; the frame updates then raise
  // it.
  playlist->Voice = backend_->Play(clip, crossfade || playlistsMuted_ ? 0.0f : playlist->Content.Volume, true);
  playlist->FadeElapsed = 0.0f;
  playlist->State = crossfade ? PlaylistState::Crossfading : PlaylistState::Playing;
}

PlaylistState AudioManager::GetPlaylistState(const std::string& name) const {
  const PlaylistRuntime* playlist = FindPlaylist(name);
  return playlist == nullptr ? PlaylistState::NotInScene : playlist->State;
}

std::string AudioManager::CurrentPlaylistClip(const std::string& name) const {
  const PlaylistRuntime* playlist = FindPlaylist(name);
  return playlist == nullptr ? std::string() : playlist->Clip;
}

void AudioManager::StopPlaylist(const std::string& name) {
  PlaylistRuntime* playlist = FindPlaylist(name, true);
  if (playlist == nullptr) return;
  if (playlist->Voice >= 0) backend_->Stop(playlist->Voice);
  if (playlist->FadingVoice >= 0) backend_->Stop(playlist->FadingVoice);
  playlist->Voice = -1;
  playlist->FadingVoice = -1;
  playlist->Clip.clear();
  playlist->State = PlaylistState::Stopped;
}

void AudioManager::PauseAllPlaylists() {
  for (auto& [name, playlist] : playlists_) {
    if (playlist.State != PlaylistState::Playing && playlist.State != PlaylistState::Crossfading) continue;
    bool wasFading = playlist.State == PlaylistState::Crossfading;
    // A held crossfade would resume half-faded: finish it first.
    if (playlist.FadingVoice >= 0) backend_->Stop(playlist.FadingVoice);
    playlist.FadingVoice = -1;
    // Set before ApplyPlaylistVolume, which then takes the single-voice branch and gives the
    // remaining voice the full volume instead of its share of the fade.
    playlist.State = PlaylistState::Paused;
    if (wasFading) ApplyPlaylistVolume(playlist);
    if (playlist.Voice >= 0) backend_->Pause(playlist.Voice);
  }
}

void AudioManager::SetPlaylistVolume(const std::string& name, float volume) {
  PlaylistRuntime* playlist = FindPlaylist(name, true);
  if (playlist == nullptr) return;
  playlist->Content.Volume = std::clamp(volume, 0.0f, 1.0f);
  ApplyPlaylistVolume(*playlist);
}

float AudioManager::GetPlaylistVolume(const std::string& name) const {
  const PlaylistRuntime* playlist = FindPlaylist(name);
  return playlist == nullptr ? 0.0f : playlist->Content.Volume;
}

void AudioManager::SetAllPlaylistsMuted(bool muted) {
  // Stored first because ApplyPlaylistVolume reads it; crossfades keep advancing while muted.
  playlistsMuted_ = muted;
  for (auto& [name, playlist] : playlists_) ApplyPlaylistVolume(playlist);
}

void AudioManager::SetListenerVolume(float volume) {
  listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
  backend_->SetMasterVolume(listenerVolume_);
}

void AudioManager::Update(float seconds) {
  for (auto& [name, playlist] : playlists_) {
    if (playlist.State != PlaylistState::Crossfading) continue;
    playlist.FadeElapsed += seconds;
    // The state changes before the volume is applied, so the last step lands on the full volume
    // even when a long frame overshoots the fade.
    if (playlist.FadeElapsed >= playlist.Content.CrossfadeSeconds) {
      backend_->Stop(playlist.FadingVoice);
      playlist.FadingVoice = -1;
      playlist.State = PlaylistState::Playing;
    }
    ApplyPlaylistVolume(playlist);
  }
  if (!voicesMayPlay_) return;
  // Set again only if some group still has voices after pruning; playlist voices do not count
  // here.
  voicesMayPlay_ = false;
  for (auto& [name, group] : groups_) {
    PruneVoices(group);
    if (!group.Voices.empty()) voicesMayPlay_ = true;
  }
}

}  // namespace engine::audio
