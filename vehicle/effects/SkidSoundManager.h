#pragma once
// The wheel's tyre squeal by road material (see WheelEffectManagerBase).

#include "vehicle/effects/SkidSound.h"
#include "vehicle/effects/WheelEffectManagerBase.h"

namespace Pandrel::Vexa::Effect {

class SkidSoundManager : public WheelEffectManagerBase<SkidSound> {
 public:
  SkidSoundManager() = default;
};

}  // namespace Pandrel::Vexa::Effect
