#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/PlaylistState.h"
#include "engine/audio/Playlist.h"
#include "engine/audio/SoundGroup.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine::audio {

class AudioBackend;

/// One play of a sound group.
struct SoundPlayResult {
  /// The group played.
  std::string Group;
  /// The clip picked.
  std::string Clip;
  /// The backend's voice; -1 when the device is silent.
  int Voice = -1;
};

/// The game's audio content and its state: named sound groups, playlists and buses over a backend. The bring-up
/// creates one; while it lives it is the current one and advances its crossfades every frame in real time.
/// Positioned sounds are heard from the main camera (the listener) and follow their source every frame after the
/// camera moved. Unknown names are logged and change nothing.
class AudioManager {
 public:
  AudioManager(Engine& engine, std::unique_ptr<AudioBackend> backend);
  ~AudioManager();
  AudioManager(const AudioManager&) = delete;
  AudioManager& operator=(const AudioManager&) = delete;

  /// Metres from the listener at which a positioned sound is at its faintest.
  static constexpr float kHearingRange = 60.0f;

  /// The living manager; null when none was created.
  static AudioManager* Current();

  /// Whether the sound device keeps clips made in code; when it does not, making them is wasted work.
  bool KeepsClips() const;
  /// Hands the backend a clip made in code (mono 16-bit samples at sampleRate Hz); groups and playlists name it
  /// like a file path.
  void LoadClip(const std::string& clip, const std::vector<int16_t>& samples, int sampleRate);

  /// Adds or replaces a group.
  void AddGroup(SoundGroup group);
  /// Adds or replaces a playlist; it starts Stopped.
  void AddPlaylist(Playlist playlist);

  /// Plays one clip of the group at volume (times the group's); none for an unknown group or one without clips.
  std::optional<SoundPlayResult> PlaySound(const std::string& group, float volume = 1.0f);
  /// Plays one clip of the group as PlaySound does, placed at the source and following it while it plays; once the
  /// source is destroyed the sound stays where it last was.
  std::optional<SoundPlayResult> PlaySoundAt(const std::string& group, Transform& source, float volume = 1.0f);
  /// Stops every playing instance of the group.
  void StopSound(const std::string& group);
  /// Whether an instance of the group is still playing.
  bool IsPlaying(const std::string& group) const;
  /// Mutes or unmutes the group: its playing instances and its later plays.
  void SetGroupMuted(const std::string& group, bool muted);
  /// Mutes or unmutes every group.
  void SetAllGroupsMuted(bool muted);
  /// Whether the group is muted.
  bool IsGroupMuted(const std::string& group) const;
  /// Stops every instance of every group on the bus.
  void StopBus(const std::string& bus);

  /// Starts the clip in the playlist: crossfades from a playing clip, starts at once otherwise.
  void TriggerPlaylistClip(const std::string& playlist, const std::string& clip);
  /// The playlist's state; NotInScene for an unknown name.
  PlaylistState GetPlaylistState(const std::string& playlist) const;
  /// The clip the playlist plays or holds; empty when stopped.
  std::string CurrentPlaylistClip(const std::string& playlist) const;
  /// Stops the playlist.
  void StopPlaylist(const std::string& playlist);
  /// Holds every playing playlist.
  void PauseAllPlaylists();
  /// Sets the playlist's volume, 0..1.
  void SetPlaylistVolume(const std::string& playlist, float volume);
  /// The playlist's volume; 0 for an unknown name.
  float GetPlaylistVolume(const std::string& playlist) const;
  /// Mutes or unmutes every playlist.
  void SetAllPlaylistsMuted(bool muted);
  /// Whether the playlists are muted.
  bool ArePlaylistsMuted() const { return playlistsMuted_; }

  /// Sets the master listener volume over every sound and playlist, 0..1.
  void SetListenerVolume(float volume);
  /// The master listener volume, 0..1; 1 at the start.
  float ListenerVolume() const { return listenerVolume_; }

  /// Advances the crossfades by seconds of real time and forgets finished voices; the frame hook calls it.
  void Update(float seconds);

 private:
  struct GroupVoice {
    int Id = -1;
    float Volume = 1.0f;
    // A positioned voice follows its source; the placement last handed to the backend saves repeating it.
    bool Positioned = false;
    Ref<Transform> Source;
    int Angle = 0;
    int Distance = 0;
  };
  struct GroupState {
    SoundGroup Content;
    bool Muted = false;
    std::vector<GroupVoice> Voices;
  };
  struct PlaylistRuntime {
    Playlist Content;
    PlaylistState State = PlaylistState::Stopped;
    std::string Clip;
    int Voice = -1;
    int FadingVoice = -1;
    float FadeElapsed = 0.0f;
  };

  GroupState* FindGroup(const std::string& name, bool logMissing);
  const GroupState* FindGroup(const std::string& name) const;
  PlaylistRuntime* FindPlaylist(const std::string& name, bool logMissing);
  const PlaylistRuntime* FindPlaylist(const std::string& name) const;
  void ApplyPlaylistVolume(PlaylistRuntime& playlist);
  void PruneVoices(GroupState& group);
  std::optional<SoundPlayResult> Play(const std::string& name, float volume, Transform* source);
  void Place(GroupVoice& voice, const Transform& listener, bool always);
  void FollowSources();

  Engine& engine_;
  std::unique_ptr<AudioBackend> backend_;
  Engine::HookId hook_;
  Engine::HookId placementHook_;
  std::unordered_map<std::string, GroupState> groups_;
  std::unordered_map<std::string, PlaylistRuntime> playlists_;
  /// False once every group was found silent; a play sets it again, so a quiet frame walks no group.
  bool voicesMayPlay_ = false;
  bool playlistsMuted_ = false;
  float listenerVolume_ = 1.0f;
};

}  // namespace engine::audio
