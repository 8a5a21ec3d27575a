/*
 * Passes sound requests to the registered sound manager and drops them when there is none.
 */
#include "game/hooks/SoundHook.h"

#include "engine/core/Random.h"

namespace Torvend {

SoundHook::~SoundHook() {
  if (s_Instance == this) s_Instance = nullptr;
}

void SoundHook::PlayOther(int clip) {
  if (SoundHook* s = Instance()) s->PlaySoundOther(clip, 1.0f);
}

void SoundHook::PlayOtherPair(int first) {
  // The upper end of the range is left out, so the draw is 0 or 1: first = 3 plays clip 3 or 4.
  if (SoundHook* s = Instance()) s->PlaySoundOther(first + engine::Random::Global().Range(0, 2), 1.0f);
}

}  // namespace Torvend
