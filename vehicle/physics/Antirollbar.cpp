/*
 * Turns the compression difference across an axle into two wheel forces that sum to zero.
 */
#include "vehicle/physics/Antirollbar.h"

#include <algorithm>

#include "vehicle/physics/Wheel.h"

namespace Pandrel::Vexa::Physics {

void Antirollbar::SetStiffness(float n) { _stiffness = std::max(n, 0.0f); }

void Antirollbar::UpdateForces(Wheel& leftWheel, Wheel& rightWheel) const {
  // Stiffness 5000 with compressions 0.6 and 0.4 gives +1000 left, -1000 right.
  const float force = _stiffness * (leftWheel.SuspensionCompressionRate() - rightWheel.SuspensionCompressionRate());
  leftWheel.SetAntiRollBarForce(force);
  rightWheel.SetAntiRollBarForce(-force);
}

}  // namespace Pandrel::Vexa::Physics
