#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/base/Log.h"

namespace engine::audio {

namespace {
constexpr int kChannels = 32;

int MixerVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }
}  // namespace

MixerAudioBackend::MixerAudioBackend() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("Audio: no audio device (") + SDL_GetError() + "); the game goes on silent.");
    return;
  }
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Warning(std::string("Audio: no audio device (") + Mix_GetError() + "); the game goes on silent.");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(kChannels);
  open_ = true;
}

MixerAudioBackend::~MixerAudioBackend() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& [clip, chunk] : chunks_) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::Load(const std::string& clip) {
  auto found = chunks_.find(clip);
  if (found != chunks_.end()) return found->second;
  if (failedClips_.contains(clip)) return nullptr;
  Mix_Chunk* chunk = Mix_LoadWAV(clip.c_str());
  if (chunk == nullptr) {
    Log::Error("Audio: clip \"" + clip + "\" did not load (" + Mix_GetError() + "); it plays nothing.");
    failedClips_.insert(clip);
    return nullptr;
  }
  chunks_[clip] = chunk;
  return chunk;
}

int MixerAudioBackend::ChannelOf(int voice) const {
  auto found = channelOfVoice_.find(voice);
  if (found == channelOfVoice_.end()) return -1;
  auto owner = voiceOfChannel_.find(found->second);
  return owner != voiceOfChannel_.end() && owner->second == voice ? found->second : -1;
}

int MixerAudioBackend::Play(const std::string& clip, float volume, bool loop) {
  if (!open_) return -1;
  Mix_Chunk* chunk = Load(clip);
  if (chunk == nullptr) return -1;
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0) return -1;
  Mix_Volume(channel, MixerVolume(volume));
  int voice = nextVoice_++;
  std::erase_if(channelOfVoice_, [channel](const auto& entry) { return entry.second == channel; });
  channelOfVoice_[voice] = channel;
  voiceOfChannel_[channel] = voice;
  return voice;
}

void MixerAudioBackend::Stop(int voice) {
  int channel = ChannelOf(voice);
  if (channel >= 0) Mix_HaltChannel(channel);
}

void MixerAudioBackend::SetVolume(int voice, float volume) {
  int channel = ChannelOf(voice);
  if (channel >= 0) Mix_Volume(channel, MixerVolume(volume));
}

void MixerAudioBackend::Pause(int voice) {
  int channel = ChannelOf(voice);
  if (channel >= 0) Mix_Pause(channel);
}

void MixerAudioBackend::Resume(int voice) {
  int channel = ChannelOf(voice);
  if (channel >= 0) Mix_Resume(channel);
}

bool MixerAudioBackend::IsPlaying(int voice) const {
  int channel = ChannelOf(voice);
  return channel >= 0 && Mix_Playing(channel) != 0;
}

}  // namespace engine::audio
