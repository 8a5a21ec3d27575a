#pragma once
// The wheel's skid marks by road material (see WheelEffectManagerBase).

#include "vehicle/effects/Skidmark.h"
#include "vehicle/effects/WheelEffectManagerBase.h"

namespace Pandrel::Vexa::Effect {

class SkidmarkManager : public WheelEffectManagerBase<Skidmark> {
 public:
  SkidmarkManager() = default;
};

}  // namespace Pandrel::Vexa::Effect
