#pragma once
// The sound manager's clips, synthesised (scenes/content/Synth.h): the
// interface clicks, the ten one-shot effects in the sound hook's order, and
// the music (the menu's loop and the game scene's playlist, Music.h).
//
// Effects, by index (game/hooks/SoundHook.h):
//   0, 1  a part fitted: a metal clunk as it seats, then a click; or a
//         ratchet's three clicks and the clunk
//   2     the carried thing dropped: a dull thud and a small bounce
//   3, 4  a loose item picked up: a quick swish of cloth with a light clink,
//         or a grab and a falling swish
//   5, 6  a house, fridge or garage door: a hinge's creak and a wooden thud
//         with the latch; or the swing's whoosh and a slam
//   7     the car's lights on: a toggle switch's two clicks and the relay
//   8, 9  a car's door, hood or trunk: the latch and a deep panel clunk; or
//         a short hinge squeak and a lighter clunk
//
// Effects are made at 22,050 samples a second (their sparkle ends well below
// 11 kHz), the music at 16,000: small clips that still sound full. Every
// clip is made once per run and shared: the scenes are built again and
// again (a new game, a restart), the sounds never change.

#include <vector>

#include "scenes/content/Sounds.h"

namespace scenes::content {

struct GameSounds {
  static constexpr int kEffectRate = 22050;
  static constexpr int kEffectCount = 10;

  std::vector<ClipPtr> clicks;  // the interface clicks
  std::vector<ClipPtr> other;   // the effects, by the indices above

  // The sounds, made on first use.
  static const GameSounds& Shared();
  static GameSounds Make();
};

}  // namespace scenes::content
