#include "vehicle/drive/Clutch.h"

#include <algorithm>

#include "engine/core/Maths.h"

namespace Pandrel::Vexa::Physics {

float Clutch::GetFrictionTorque(float engineAngularVelocity, float mainShaftAngularVelocity, float clutchInput) const {
  // A pedal pushed past fully disengaged (the driver's pedal has no upper
  // bound) still just separates the plates: the cap never turns negative.
  const float cap = std::max((1.0f - clutchInput) * _maxFrictionTorque, 0.0f);
  return engine::Clamp((engineAngularVelocity - mainShaftAngularVelocity) * cap, -cap, cap);
}

}  // namespace Pandrel::Vexa::Physics
