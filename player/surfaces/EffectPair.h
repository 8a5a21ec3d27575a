#pragma once
// What one effect of a surface plays: a sound and, optionally, a template of
// particles to show with it.

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "player/surfaces/SoundPlayer.h"

namespace Staltor::Surfaces {

struct EffectPair {
  SoundPlayer AudioEffect;
  engine::Ref<engine::SceneObject> VisualEffect;  // may be none
};

}  // namespace Staltor::Surfaces
