/*
 * Plays clips on a fixed set of SDL_mixer channels and gives callers voice numbers from a counter,
 * so that an old number does not reach a newer sound on the same channel. Play finds or loads the
 * chunk, takes an idle channel and records the pairing in two maps; the other voice calls go
 * through ChannelOf and do nothing when it gives -1. If the constructor opens no device, no voice
 * is ever issued.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine::audio {

namespace {
constexpr int kChannels = 32;

// Adding 0.5 before the cast rounds to nearest: 0.7 of 128 is 89.6 and becomes 90. The clamp also
// keeps out negative values, which the mixer takes as a query.
int MixerVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

void PutLittleEndian(std::vector<Uint8>& bytes, uint32_t value, int count) {
  for (int i = 0; i < count; ++i) bytes.push_back(static_cast<Uint8>((value >> (8 * i)) & 0xFF));
}

/// A RIFF WAV file of 16-bit mono samples, as the mixer's loader reads it.
std::vector<Uint8> WavBytes(const std::vector<int16_t>& samples, int sampleRate) {
  const auto rate = static_cast<uint32_t>(sampleRate);
  const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<Uint8> bytes;
  // The header is 44 bytes and the RIFF size leaves out its first 8: 1000 samples make 2000 data
  // bytes, a size field of 2036 and 2044 bytes in all.
  bytes.reserve(44 + dataBytes);
  for (char c : std::string("RIFF")) bytes.push_back(static_cast<Uint8>(c));
  PutLittleEndian(bytes, 36 + dataBytes, 4);
  for (char c : std::string("WAVEfmt ")) bytes.push_back(static_cast<Uint8>(c));
  PutLittleEndian(bytes, 16, 4);
  PutLittleEndian(bytes, 1, 2);  // PCM
  PutLittleEndian(bytes, 1, 2);  // mono
  PutLittleEndian(bytes, rate, 4);
  PutLittleEndian(bytes, rate * 2, 4);
  PutLittleEndian(bytes, 2, 2);
  PutLittleEndian(bytes, 16, 2);
  for (char c : std::string("data")) bytes.push_back(static_cast<Uint8>(c));
  PutLittleEndian(bytes, dataBytes, 4);
  for (int16_t sample : samples) PutLittleEndian(bytes, static_cast<uint16_t>(sample), 2);
  return bytes;
}
}  // namespace

MixerAudioBackend::MixerAudioBackend() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("Audio: no audio device (") + SDL_GetError() + "); the game goes on silent.");
    return;
  }
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Warning(std::string("Audio: no audio device (") + Mix_GetError() + "); the game goes on silent.");
    // Undoes the SDL_InitSubSystem above, since the destructor returns early when open_ is false.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(kChannels);
  open_ = true;
}

MixerAudioBackend::~MixerAudioBackend() {
  if (!open_) return;
  // Channels are halted and chunks freed while the mixer is still open; the subsystem goes last.
  Mix_HaltChannel(-1);
  for (auto& [clip, chunk] : chunks_) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::Load(const std::string& clip) {
  auto found = chunks_.find(clip);
  if (found != chunks_.end()) return found->second;
  // A failed clip is remembered, so repeated plays neither try the file nor log again.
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

void MixerAudioBackend::LoadClip(const std::string& clip, const std::vector<int16_t>& samples, int sampleRate) {
  if (!open_) return;
  if (samples.empty() || sampleRate <= 0) {
    Log::Error("Audio: clip \"" + clip + "\" has no samples; it plays nothing.");
    return;
  }
  std::vector<Uint8> wav = WavBytes(samples, sampleRate);
  // The final 1 lets the mixer close the stream. The bytes only have to live through this call, as
  // the chunk holds its own converted samples. The old chunk is freed only after this succeeds, so
  // a failed load leaves it playable.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
  if (chunk == nullptr) {
    Log::Error("Audio: clip \"" + clip + "\" did not load (" + Mix_GetError() + "); it plays nothing.");
    return;
  }
  auto found = chunks_.find(clip);
  // Freeing a chunk halts the channels still playing it.
  if (found != chunks_.end()) Mix_FreeChunk(found->second);
  chunks_[clip] = chunk;
  failedClips_.erase(clip);
}

int MixerAudioBackend::FreeChannel() {
  // Mix_Playing counts paused channels too, so a held voice keeps its channel; with all 32 taken
  // the play is dropped.
  for (int channel = 0; channel < kChannels; ++channel)
    if (Mix_Playing(channel) == 0) return channel;
  return -1;
}

// Both maps must agree: once voice 9 takes the channel where voice 5 ended, 5 gives -1. Until then
// a finished voice still gives its old channel.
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
  int channel = FreeChannel();
  if (channel < 0) return -1;
  // A channel keeps the placement of its last voice: a new voice starts straight ahead.
  Mix_SetPosition(channel, 0, 0);
  Mix_Volume(channel, MixerVolume(volume));
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return -1;
  int voice = nextVoice_++;
  // Forgets the channel's former voice, so the map holds at most one entry per channel.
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

void MixerAudioBackend::SetPosition(int voice, int angleDegrees, float distance) {
  int channel = ChannelOf(voice);
  if (channel < 0) return;
  // The mixer takes distance as a byte: 0.5 gives 127.5, rounded to 128.
  auto mixerDistance = static_cast<Uint8>(std::lround(std::clamp(distance, 0.0f, 1.0f) * 255.0f));
  Mix_SetPosition(channel, static_cast<Sint16>(((angleDegrees % 360) + 360) % 360), mixerDistance);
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
  // The pairing outlives the sound, so the channel itself must be asked as well.
  return channel >= 0 && Mix_Playing(channel) != 0;
}

void MixerAudioBackend::SetMasterVolume(float volume) {
  if (open_) Mix_MasterVolume(MixerVolume(volume));
}

}  // namespace engine::audio
