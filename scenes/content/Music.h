#pragma once
// The game's music, composed and played in code (scenes/content/Synth.h):
// plucked-string guitars, soft pads, a round bass and brushed drums, at
// 16,000 samples a second.
//
//   menu      "Garage light": A minor, F, C, G, picked slowly at 84 beats a
//             minute; eight bars that loop without a seam (the last notes
//             ring on into the first bar).
//   playlist  three tracks for the road, each eight bars and a last chord
//             left to ring for 3 s (the sound manager fades a track out 3 s
//             before its end, so nothing is cut):
//             "Highway"  D, A, B minor, G; strummed, with kick and hat, 100 bpm
//             "Dusk"     E minor, C, G, D; a pad and a bell tune, 76 bpm
//             "Dust"     A minor, D minor, E, A minor; picked, walking bass, 88 bpm
//
// Made once per run and shared, like the effects.

#include <vector>

#include "scenes/content/Sounds.h"

namespace scenes::content {

struct Music {
  static constexpr int kRate = 16000;
  // Each track's own loudness in the playlist, as the sound manager's
  // target volume.
  static constexpr float kPlaylistVolume = 0.5f;

  ClipPtr menu;                  // loops
  std::vector<ClipPtr> playlist;
  std::vector<float> volumes;    // by playlist index

  static const Music& Shared();
  static Music Make();
};

}  // namespace scenes::content
