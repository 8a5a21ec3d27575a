#include "scenes/content/Music.h"

#include <array>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Maths.h"
#include "scenes/content/Synth.h"

namespace scenes::content {

namespace {

using synth::Buffer;
using synth::Note;

constexpr int kRate = Music::kRate;
constexpr int kBars = 8;
// The last chord of a playlist track rings this long after the last bar:
// the sound manager's fade-out ends the track 3 s before its clip does.
constexpr float kRingOut = 3.2f;

struct Chord {
  int root;  // MIDI note of the lowest string played
  bool minor;
};

// An open guitar voicing: root, fifth, octave, third, fifth, octave.
std::array<int, 6> Voicing(Chord c) {
  const int third = c.minor ? 3 : 4;
  return {c.root, c.root + 7, c.root + 12, c.root + 12 + third, c.root + 19, c.root + 24};
}

// One track being written: the buffer and the beat's length.
struct Score {
  Buffer b;
  float beat;  // seconds
  engine::Random rng;

  Score(float bpm, float extraSeconds, std::uint64_t seed)
      : b(static_cast<float>(kBars) * 4.0f * 60.0f / bpm + extraSeconds, kRate), beat(60.0f / bpm), rng(seed) {}

  float At(int bar, float beatInBar) const { return (static_cast<float>(bar) * 4.0f + beatInBar) * beat; }

  void Pluck(float at, int midi, float ring, float level, float brightness) {
    b.Pluck(at, Note(static_cast<float>(midi)), ring, level, brightness, rng);
  }
  // All six strings, a few milliseconds apart, down (low first) or up.
  void Strum(float at, Chord c, bool down, float level, float ring) {
    const std::array<int, 6> v = Voicing(c);
    for (int i = 0; i < 6; ++i) {
      const int s = down ? i : 5 - i;
      Pluck(at + 0.011f * static_cast<float>(i), v[static_cast<std::size_t>(s)], ring, level * (down ? 1.0f : 0.7f),
            0.65f);
    }
  }
  void Pad(float at, float length, Chord c, float level) {
    const int third = c.minor ? 3 : 4;
    for (int n : {c.root + 12, c.root + 12 + third, c.root + 19})
      b.Tone(at, length, Note(static_cast<float>(n)), level, 0.7f, 0.9f, 0.55f);
  }
  void Bass(float at, float length, int midi, float level) {
    b.Tone(at, length, Note(static_cast<float>(midi)), level, 0.015f, 0.12f, 0.7f);
  }
  void Kick(float at, float level) { b.Thump(at, 0.002f, 0.3f, 110.0f, 45.0f, level); }
  void Snare(float at, float level) {
    b.NoiseBand(at, 0.001f, 0.14f, 1900.0f, 0.7f, level, rng);
    b.Thump(at, 0.001f, 0.08f, 200.0f, 160.0f, 0.4f * level);
  }
  void Hat(float at, float level) { b.NoiseBand(at, 0.0005f, 0.045f, 6000.0f, 1.0f, level, rng); }
  // A bell: a few inharmonic partials that ring long.
  void Bell(float at, int midi, float level) {
    const float f = Note(static_cast<float>(midi));
    b.Impact(at, {{f, 1.1f, 1.0f}, {2.0f * f, 0.7f, 0.35f}, {3.01f * f, 0.45f, 0.2f}, {5.4f * f, 0.2f, 0.08f}}, level,
             0.002f);
  }

  ClipPtr Finish(const std::string& name) {
    b.LowPassAll(6500.0f);
    b.Normalise(0.8f);
    return b.Clip(name);
  }
};

ClipPtr GarageLight() {
  const Chord chords[4] = {{45, true}, {41, false}, {48, false}, {43, false}};  // Am F C G
  const int pattern[8] = {0, 2, 3, 4, 5, 4, 3, 2};
  Score s(84.0f, 2.5f, 301);
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord c = chords[(bar / 2) % 4];
    const std::array<int, 6> v = Voicing(c);
    for (int e = 0; e < 8; ++e)
      s.Pluck(s.At(bar, 0.5f * static_cast<float>(e)), v[static_cast<std::size_t>(pattern[e])], 1.8f,
              e == 0 ? 0.3f : 0.2f, 0.45f);
    s.Pad(s.At(bar, 0.0f), 4.0f * s.beat, c, 0.045f);
    s.Bass(s.At(bar, 0.0f), 1.6f * s.beat, c.root - 12, 0.22f);
    s.Bass(s.At(bar, 2.0f), 1.6f * s.beat, c.root - 12, 0.18f);
  }
  // The tail rings over the loop's start: no seam where it repeats.
  s.b.WrapTail(s.At(kBars, 0.0f));
  return s.Finish("MusicGarageLight");
}

ClipPtr Highway() {
  const Chord chords[4] = {{50, false}, {45, false}, {47, true}, {43, false}};  // D A Bm G
  Score s(100.0f, kRingOut, 303);
  const float strums[5] = {0.0f, 1.5f, 2.0f, 3.0f, 3.5f};
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord c = chords[bar % 4];
    for (int i = 0; i < 5; ++i) s.Strum(s.At(bar, strums[i]), c, i % 2 == 0, 0.11f, 1.2f);
    for (int q = 0; q < 4; ++q) s.Bass(s.At(bar, static_cast<float>(q)), 0.7f * s.beat, c.root - 12, 0.2f);
    s.Kick(s.At(bar, 0.0f), 0.45f);
    s.Kick(s.At(bar, 2.0f), 0.4f);
    s.Snare(s.At(bar, 1.0f), 0.22f);
    s.Snare(s.At(bar, 3.0f), 0.22f);
    for (int e = 0; e < 8; ++e) s.Hat(s.At(bar, 0.5f * static_cast<float>(e)), e % 2 ? 0.05f : 0.035f);
  }
  s.Strum(s.At(kBars, 0.0f), chords[0], true, 0.13f, kRingOut);
  s.Bass(s.At(kBars, 0.0f), 2.0f, chords[0].root - 12, 0.2f);
  s.Kick(s.At(kBars, 0.0f), 0.45f);
  return s.Finish("MusicHighway");
}

ClipPtr Dusk() {
  const Chord chords[4] = {{40, true}, {48, false}, {43, false}, {50, false}};  // Em C G D
  const int scale[5] = {76, 79, 81, 83, 86};                                    // E minor pentatonic, high
  Score s(76.0f, kRingOut, 305);
  int step = 2;
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord c = chords[bar % 4];
    s.Pad(s.At(bar, 0.0f), 4.0f * s.beat, c, 0.06f);
    s.Bass(s.At(bar, 0.0f), 3.5f * s.beat, c.root - 12, 0.2f);
    // A tune that wanders the scale a step at a time, resting now and then.
    for (int q = 0; q < 4; ++q) {
      if (q == 3 && bar % 2 == 1) continue;
      step = engine::Clamp(step + s.rng.Range(-1, 2), 0, 4);
      s.Bell(s.At(bar, static_cast<float>(q) + (q == 1 ? 0.5f : 0.0f)), scale[step], q == 0 ? 0.16f : 0.12f);
    }
  }
  s.Pad(s.At(kBars, 0.0f), 1.8f, chords[0], 0.06f);
  s.Bass(s.At(kBars, 0.0f), 1.8f, chords[0].root - 12, 0.18f);
  s.Bell(s.At(kBars, 0.0f), scale[0], 0.16f);
  return s.Finish("MusicDusk");
}

ClipPtr Dust() {
  const Chord chords[4] = {{45, true}, {50, true}, {40, false}, {45, true}};  // Am Dm E Am
  const int pattern[8] = {0, 3, 2, 4, 1, 5, 3, 4};
  Score s(88.0f, kRingOut, 307);
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord c = chords[bar % 4];
    const Chord next = chords[(bar + 1) % 4];
    const std::array<int, 6> v = Voicing(c);
    for (int e = 0; e < 8; ++e)
      s.Pluck(s.At(bar, 0.5f * static_cast<float>(e)), v[static_cast<std::size_t>(pattern[e])], 1.4f,
              e % 2 ? 0.16f : 0.21f, 0.55f);
    // A walking bass: root, third, fifth, and a half step into the next root.
    const int third = c.minor ? 3 : 4;
    const int walk[4] = {c.root - 12, c.root - 12 + third, c.root - 5, next.root - 13};
    for (int q = 0; q < 4; ++q) s.Bass(s.At(bar, static_cast<float>(q)), 0.8f * s.beat, walk[q], 0.22f);
    for (int e = 1; e < 8; e += 2) s.Hat(s.At(bar, 0.5f * static_cast<float>(e)), 0.04f);
  }
  s.Strum(s.At(kBars, 0.0f), chords[0], true, 0.12f, kRingOut);
  s.Bass(s.At(kBars, 0.0f), 2.0f, chords[0].root - 12, 0.2f);
  return s.Finish("MusicDust");
}

}  // namespace

Music Music::Make() {
  Music m;
  m.menu = GarageLight();
  m.playlist = {Highway(), Dusk(), Dust()};
  m.volumes.assign(m.playlist.size(), kPlaylistVolume);
  return m;
}

const Music& Music::Shared() {
  static const Music music = Make();
  return music;
}

}  // namespace scenes::content
