#pragma once
// The wheel's tyre smoke by road material (see WheelEffectManagerBase).

#include "vehicle/effects/WheelSmoke.h"
#include "vehicle/effects/WheelEffectManagerBase.h"

namespace Pandrel::Vexa::Effect {

class WheelSmokeManager : public WheelEffectManagerBase<WheelSmoke> {
 public:
  WheelSmokeManager() = default;
};

}  // namespace Pandrel::Vexa::Effect
