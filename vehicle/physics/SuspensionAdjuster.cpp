/*
 * Splits the car's mass between the axles, then turns each axle's setting into rates written to
 * both of its wheels. The wheels hold plain rates with no link back, so a changed setting or mass
 * takes effect only at the next Adjust.
 */
#include "vehicle/physics/SuspensionAdjuster.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Maths.h"
#include "vehicle/physics/Wheel.h"

namespace Pandrel::Vexa::Physics {

void SuspensionAdjuster::Adjust(Wheel& wheelFrontLeft, Wheel& wheelFrontRight, Wheel& wheelRearLeft,
                                Wheel& wheelRearRight, float mass, float centerOfMassToFrontAxle,
                                float centerOfMassToRearAxle, float wheelbase) const {
  // The front axle carries the share of the weight given by the rear lever
  // arm, and the other way round.
  Adjust(wheelFrontLeft, wheelFrontRight, _frontSetting, mass * centerOfMassToRearAxle / wheelbase);
  // With 1400 kg, arms of 1.2 m front and 1.3 m rear and a 2.5 m wheelbase, the front carries 728
  // kg and the rear 672.
  Adjust(wheelRearLeft, wheelRearRight, _rearSetting, mass * centerOfMassToFrontAxle / wheelbase);
}

void SuspensionAdjuster::Adjust(Wheel& leftWheel, Wheel& rightWheel, const SuspensionSetting& setting,
                                float axleMass) {
  const float m = axleMass * 0.5f;  // one wheel's share
  const float omega = 2.0f * engine::kPi * setting.NaturalFrequency();
  const float spring = std::max(omega * omega * m, 0.0f);
  const float travel = std::max(setting.Travel(), Wheel::kMinSuspensionTravel);
  // For 350 kg at 1.6 Hz, spring is about 35400 N/m and critical about 7040 N·s/m; a bump ratio of
  // 0.35 gives about 2460.
  const float critical = 2.0f * std::sqrt(spring * m);
  const float bump = std::max(setting.BumpDampingRatio() * critical, 0.0f);
  const float rebound = std::max(setting.ReboundDampingRatio() * critical, 0.0f);
  for (Wheel* w : {&leftWheel, &rightWheel}) {
    w->SetSuspensionSpring(spring);
    w->SetSuspensionTravel(travel);
    w->SetSuspensionBump(bump);
    w->SetSuspensionRebound(rebound);
  }
}

}  // namespace Pandrel::Vexa::Physics
