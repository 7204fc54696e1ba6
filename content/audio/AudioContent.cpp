/*
 * Describes the game's sounds as small synthesis functions and registers the results with the
 * audio manager. One table holds the sound groups, another the playlists, and a clip's function
 * runs only when the manager keeps clips. InstallAudioContent walks both tables, converts each
 * wave to 16-bit samples at a common peak, loads it under its name and then adds the group or
 * playlist that refers to that name. The public name lists are read from the same tables, so a new
 * row shows up there by itself.
 */
#include "content/audio/AudioContent.h"

#include <cmath>
#include <functional>

#include "content/audio/ClipSynth.h"
#include "engine/audio/AudioManager.h"

namespace Game::Zintar::Content::Audio {
namespace {

using engine::audio::Playlist;
using engine::audio::SoundGroup;

/// Loudest sample of every clip; the groups' volumes do the balancing.
constexpr float kPeak = 0.9f;

/// A note of an equal-tempered scale: semitones from A4 (440 Hz).
float Pitch(int semitonesFromA4) { return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f); }

// Start and end pitch are equal, so the tone does not glide. At the default decay of 3 the level
// is down to about 5 % after one second.
Wave Note(float hz, float seconds, float decayPerSecond = 3.0f) { return Tone(hz, hz, seconds, decayPerSecond); }

/// Notes one after another, each stepSeconds after the last, the final one held for lastSeconds.
Wave Phrase(const std::vector<float>& hertz, float stepSeconds, float lastSeconds) {
  Wave wave;
  for (size_t i = 0; i < hertz.size(); ++i) {
    const bool last = i + 1 == hertz.size();
    // Inner notes last one and a half steps, so each rings into the next, and they die away faster
    // than the final one. Victory's five notes at 0.12 s put the last at 0.48 s; held for 0.9 s,
    // it ends the clip at 1.38 s.
    Mix(wave, Note(hertz[i], last ? lastSeconds : stepSeconds * 1.5f, last ? 2.5f : 8.0f),
        stepSeconds * static_cast<float>(i), 1.0f);
  }
  return wave;
}

/// A struck metal bar: inharmonic partials ringing out.
Wave Clang() {
  Wave wave;
  const float partials[] = {523.0f, 1410.0f, 2210.0f, 3070.0f};
  // Higher partials fade faster, at 5, 7, 9 and 11 per second, so the sound starts bright and
  // leaves the lowest partial ringing.
  for (size_t i = 0; i < 4; ++i) Mix(wave, Note(partials[i], 1.0f, 5.0f + 2.0f * static_cast<float>(i)), 0.0f, 1.0f);
  Mix(wave, Noise(0.02f, 6000.0f, 80.0f, 31), 0.0f, 0.6f);
  return wave;
}

/// A crowd: a broad murmur that swells once.
Wave Crowd(float seconds, float swellAtSeconds, uint32_t seed) {
  Wave wave = Noise(seconds, 900.0f, 0.0f, seed);
  for (size_t i = 0; i < wave.size(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    // A bell curve around the swell whose width follows the clip's length. For 3 s with the swell
    // at 0.8 s the width is 1.05 s: the gain is 1.35 at the swell, about 0.72 at 1.85 s and about
    // 0.36 at the end. The added 0.35 keeps the murmur audible away from the swell.
    const float swell = std::exp(-std::pow((t - swellAtSeconds) / (0.35f * seconds), 2.0f));
    wave[i] *= 0.35f + swell;
  }
  return wave;
}

// A fast drop to 40 % of the pitch under a short burst of noise. The noise seed is taken from hz,
// so kicks of different pitch also differ in their click.
Wave Kick(float hz) {
  Wave wave = Tone(hz, hz * 0.4f, 0.15f, 20.0f);
  Mix(wave, Noise(0.04f, 2500.0f, 60.0f, static_cast<uint32_t>(hz)), 0.0f, 0.7f);
  return wave;
}

// Built like Kick but shorter, with a smaller drop and a duller burst; here the caller picks the
// seed.
Wave Tap(float hz, uint32_t seed) {
  Wave wave = Tone(hz, hz * 0.55f, 0.09f, 35.0f);
  Mix(wave, Noise(0.03f, 1800.0f, 90.0f, seed), 0.0f, 0.5f);
  return wave;
}

// The wave ends with the last beep, not with the gap after it: five beeps one second apart last
// 4.12 s.
Wave Beeps(int count, float everySeconds, float hz) {
  Wave wave;
  for (int i = 0; i < count; ++i) Mix(wave, Note(hz, 0.12f, 10.0f), everySeconds * static_cast<float>(i), 1.0f);
  return wave;
}

/// Four bars of a chord loop: bass on the beat and an arpeggio in eighths over it, bars of four beats.
Wave ChordLoop(const std::vector<std::vector<int>>& bars, float beatSeconds, bool drums) {
  Wave wave = Silence(beatSeconds * 4.0f * static_cast<float>(bars.size()));
  for (size_t bar = 0; bar < bars.size(); ++bar) {
    const std::vector<int>& chord = bars[bar];
    for (int beat = 0; beat < 4; ++beat) {
      // Beats are counted from the start of the loop: at 0.5 s a beat, beat 2 of bar 1 is the
      // sixth after the first and falls at 3 s.
      const float at = beatSeconds * static_cast<float>(4 * bar + static_cast<size_t>(beat));
      // The bass is the chord's first tone two octaves down: 3 becomes -21, about 131 Hz.
      Mix(wave, Note(Pitch(chord[0] - 24), beatSeconds, 4.0f), at, 0.55f);
      for (int half = 0; half < 2; ++half) {
        // The eighths cycle through the chord: three tones are taken as 0 1 2 0 1 2 0 1 over a
        // bar. The remainder needs a chord with at least one tone.
        const int tone = chord[static_cast<size_t>(2 * beat + half) % chord.size()];
        Mix(wave, Note(Pitch(tone), beatSeconds * 0.6f, 7.0f), at + 0.5f * beatSeconds * static_cast<float>(half),
            0.3f);
      }
      if (drums) {
        Mix(wave, Kick(110.0f), at, 0.7f);
        // Falls on the off-beat, halfway to the next kick. The seed depends on the beat alone, so
        // each bar repeats the same four hits.
        Mix(wave, Noise(0.05f, 7000.0f, 70.0f, static_cast<uint32_t>(100 + beat)), at + 0.5f * beatSeconds, 0.25f);
      }
    }
  }
  // The loop's tail would spill past its end; it is cut there so the loop keeps its beat.
  wave.resize(static_cast<size_t>(beatSeconds * 4.0f * static_cast<float>(bars.size()) * kSampleRate));
  return wave;
}

// A row of the sound group table. Clips holds functions instead of waves, so building the table
// synthesises nothing; several entries become separately loaded clips of one group.
struct GroupContent {
  const char* Name;
  const char* Bus;
  float Volume;
  std::vector<std::function<Wave()>> Clips;
};

// Built on the first call and kept for the rest of the run, so the returned reference stays valid.
const std::vector<GroupContent>& Groups() {
  static const std::vector<GroupContent> groups{
      {"CommonButton", "UI", 0.6f, {[] { return Tone(1300.0f, 900.0f, 0.06f, 40.0f); }}},
      {"ItemSelect", "UI", 0.6f, {[] {
         return Phrase({Pitch(12), Pitch(19)}, 0.05f, 0.12f);
       }}},
      {"ItemEquip", "UI", 0.7f, {[] {
         return Phrase({Pitch(3), Pitch(7), Pitch(10)}, 0.07f, 0.25f);
       }}},
      {"BuyItem", "UI", 0.8f, {[] {
         Wave wave = Noise(0.05f, 5000.0f, 50.0f, 3);
         // Enters at 0.03 s, while the 0.05 s noise burst is still sounding, so the two are heard
         // as one.
         Mix(wave, Phrase({Pitch(22), Pitch(27)}, 0.06f, 0.4f), 0.03f, 1.0f);
         return wave;
       }}},
      {"TabChange", "UI", 0.5f, {[] { return Tone(700.0f, 1000.0f, 0.08f, 30.0f); }}},
      {"Mission", "UI", 0.8f, {[] {
         return Phrase({Pitch(3), Pitch(7), Pitch(10), Pitch(15)}, 0.1f, 0.5f);
       }}},
      {"CoinIncrease",
       "UI",
       0.35f,
       {[] { return Note(Pitch(26), 0.12f, 25.0f); }, [] { return Note(Pitch(31), 0.12f, 25.0f); }}},
      {"LevelCompleted", "UI", 0.9f, {[] {
         Wave wave = Phrase({Pitch(3), Pitch(7), Pitch(10), Pitch(15), Pitch(19), Pitch(22)}, 0.08f, 0.2f);
         // The run's last note starts at 0.4 s; its three highest tones return together at 0.5 s
         // as a chord and carry the clip to 1.4 s.
         for (int tone : {15, 19, 22}) Mix(wave, Note(Pitch(tone), 0.9f, 2.5f), 0.5f, 0.5f);
         return wave;
       }}},
      {"Countdown_1", "", 0.8f, {[] { return Note(Pitch(12), 0.15f, 10.0f); }}},
      {"Countdown_2", "UI", 0.6f, {[] { return Beeps(5, 1.0f, 1000.0f); }}},
      {"CountdownScreen", "UI", 0.8f, {[] {
         Wave wave = Beeps(3, 1.0f, Pitch(0));
         // The beeps start at 0, 1 and 2 s, so this longer note, an octave higher, lands on the
         // next second.
         Mix(wave, Note(Pitch(12), 0.4f, 4.0f), 3.0f, 1.0f);
         return wave;
       }}},
      {"StartWhistle", "", 0.9f, {[] {
         Wave wave = Whistle(0.25f);
         // The first blast ends at 0.25 s, which leaves a gap of 0.08 s before the second.
         Mix(wave, Whistle(0.6f), 0.33f, 1.0f);
         return wave;
       }}},
      {"Victory", "UI", 0.9f, {[] {
         return Phrase({Pitch(3), Pitch(3), Pitch(3), Pitch(10), Pitch(15)}, 0.12f, 0.9f);
       }}},
      {"LevelProgress", "UI", 0.6f, {[] {
         Wave wave = Tone(400.0f, 1200.0f, 0.8f, 1.5f);
         // Runs at twice the frequency of the first glide throughout, so it stays an octave above
         // it.
         Mix(wave, Tone(800.0f, 2400.0f, 0.8f, 3.0f), 0.0f, 0.3f);
         return wave;
       }}},
      {"Acceleration_2_Loop", "", 0.6f, {[] {
         Wave wave = Tone(180.0f, 520.0f, 1.2f, 0.0f);
         Mix(wave, Noise(1.2f, 1500.0f, 0.0f, 11), 0.0f, 0.4f);
         return wave;
       }}},
      {"Goaall", "", 1.0f, {[] {
         Wave wave = Crowd(3.0f, 0.8f, 17);
         Mix(wave, Note(Pitch(-9), 0.8f, 1.0f), 0.2f, 0.4f);
         Mix(wave, Note(Pitch(-5), 0.8f, 1.0f), 0.2f, 0.4f);
         return wave;
       }}},
      {"Shoot", "", 0.9f, {[] { return Kick(150.0f); }, [] { return Kick(135.0f); }}},
      {"BallTap", "", 0.6f, {[] { return Tap(230.0f, 21); }, [] { return Tap(205.0f, 23); }}},
      {"Crossbar", "", 0.9f, {[] { return Clang(); }}},
      {"Lose", "", 0.8f, {[] {
         return Phrase({Pitch(-2), Pitch(-3), Pitch(-4), Pitch(-5)}, 0.35f, 1.0f);
       }}},
  };
  return groups;
}

struct PlaylistContent {
  const char* Name;
  float CrossfadeSeconds;
  std::function<Wave()> Clip;
};

const std::vector<PlaylistContent>& Playlists() {
  static const std::vector<PlaylistContent> playlists{
      // C, G, A minor, F at 120 beats a minute.
      {"MainMenu", 1.0f,
       [] {
         return ChordLoop({{3, 7, 10}, {10, 14, 17}, {12, 15, 19}, {8, 12, 15}}, 0.5f, false);
       }},
      // A minor, F, C, G at 130 beats a minute, with a beat under it.
      {"InGame", 1.0f,
       [] {
         return ChordLoop({{0, 3, 7}, {-4, 0, 3}, {3, 7, 10}, {-2, 2, 5}}, 60.0f / 130.0f, true);
       }},
      {"StadiumAmbiance", 2.0f, [] { return Crowd(6.0f, 3.0f, 5); }},
  };
  return playlists;
}

// The second Shoot clip becomes "sfx/Shoot/1". The prefix keeps group clips apart from playlist
// clips, which are loaded under their bare names.
std::string ClipName(const std::string& group, size_t index) {
  std::string name = "sfx/" + group;
  name += "/";
  name += std::to_string(index);
  return name;
}

}  // namespace

// Reads only the names from the table, so asking for them synthesises no clip.
const std::vector<std::string>& SoundGroupNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (const GroupContent& group : Groups()) all.emplace_back(group.Name);
    return all;
  }();
  return names;
}

const std::vector<std::string>& PlaylistNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (const PlaylistContent& playlist : Playlists()) all.emplace_back(playlist.Name);
    return all;
  }();
  return names;
}

// A silent device is given the names only: synthesising every clip is most of a headless start-up's work.
void InstallAudioContent(engine::audio::AudioManager& audio) {
  for (const GroupContent& content : Groups()) {
    SoundGroup group{content.Name, {}, content.Volume, content.Bus};
    for (size_t i = 0; i < content.Clips.size(); ++i) {
      std::string clip = ClipName(content.Name, i);
      if (audio.KeepsClips()) audio.LoadClip(clip, ToPcm(content.Clips[i](), kPeak), kSampleRate);
      // The name is moved away only here, after LoadClip has used it, and is listed even when no
      // samples were loaded.
      group.Clips.push_back(std::move(clip));
    }
    audio.AddGroup(std::move(group));
  }
  for (const PlaylistContent& content : Playlists()) {
    // The sound controller triggers each playlist's clip by the playlist's own name.
    if (audio.KeepsClips()) audio.LoadClip(content.Name, ToPcm(content.Clip(), kPeak), kSampleRate);
    audio.AddPlaylist(Playlist{content.Name, {content.Name}, content.CrossfadeSeconds, 1.0f});
  }
}

}  // namespace Game::Zintar::Content::Audio
