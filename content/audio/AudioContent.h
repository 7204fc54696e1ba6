#pragma once

#include <string>
#include <vector>

namespace engine::audio {
class AudioManager;
}

namespace Game::Zintar::Content::Audio {

/// Every sound group the game plays, by name.
const std::vector<std::string>& SoundGroupNames();
/// Every playlist the game plays, by name; each has one clip of the same name.
const std::vector<std::string>& PlaylistNames();
/// Makes the game's clips in code and hands the manager its sound groups and playlists; the interface sounds play
/// on the bus "UI", which kick-off and an expired rematch offer stop.
void InstallAudioContent(engine::audio::AudioManager& audio);

}  // namespace Game::Zintar::Content::Audio
