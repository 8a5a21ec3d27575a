#pragma once
// The game's sounds, synthesised: footsteps and landings by surface, a jump
// and the engine's running note (the sound manager's clicks, effects and
// music are in GameSounds.h and Music.h). Each is made
// from noise and tones shaped by an envelope, at 22,050 samples a second,
// which is plenty for effects this short and keeps the clips small.

#include <memory>
#include <vector>

namespace engine {
class AudioClip;
}

namespace scenes::content {

using ClipPtr = std::shared_ptr<engine::AudioClip>;

enum class StepSurface { Grass, Hard, Wood, Dirt };

struct Sounds {
  std::vector<ClipPtr> steps[4];  // by StepSurface, a few variations each
  ClipPtr jump;
  ClipPtr land[4];                // by StepSurface: the fall's end sounds of the ground
  ClipPtr engineIdle;             // a loop at idle; its pitch follows the revs

  static Sounds Make();
};

}  // namespace scenes::content
