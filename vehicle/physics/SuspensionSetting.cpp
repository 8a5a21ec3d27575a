/*
 * Limits one axle's tuning as it is written: negative travel or frequency is stored as 0.
 */
#include "vehicle/physics/SuspensionSetting.h"

#include <algorithm>

#include "engine/core/Maths.h"

namespace Pandrel::Vexa::Physics {

void SuspensionSetting::SetTravel(float metres) { _travel = std::max(metres, 0.0f); }
void SuspensionSetting::SetNaturalFrequency(float hz) { _naturalFrequency = std::max(hz, 0.0f); }
void SuspensionSetting::SetBumpDampingRatio(float ratio) { _bumpDampingRatio = engine::Clamp01(ratio); }
// A ratio of 1.2 is stored as 1, so damping never exceeds critical.
void SuspensionSetting::SetReboundDampingRatio(float ratio) { _reboundDampingRatio = engine::Clamp01(ratio); }

}  // namespace Pandrel::Vexa::Physics
