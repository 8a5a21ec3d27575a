/*
 * Turns load and slip into longitudinal and lateral tyre force through the magic formula.
 * CalculateForce only converts the slip angle to its tangent; CalculateForceFromLateralSlip does
 * the rest.
 */
#include "vehicle/physics/FrictionModel.h"

#include <algorithm>
#include <cmath>

namespace Pandrel::Vexa::Physics {

void FrictionModel::CalculateForce(float fz, float slipRatio, float slipAngle, bool enableFrictionCircle,
                                   float& longitudinalForce, float& lateralForce) const {
  // The lateral slip as a ratio, like the longitudinal one: tan of the angle.
  CalculateForceFromLateralSlip(fz, slipRatio, std::tan(slipAngle), enableFrictionCircle, longitudinalForce,
                                lateralForce);
}

void FrictionModel::CalculateForceFromLateralSlip(float fz, float slipRatio, float t, bool enableFrictionCircle,
                                                  float& longitudinalForce, float& lateralForce) const {
  if (enableFrictionCircle) {
    const float s = std::max(std::sqrt(slipRatio * slipRatio + t * t), kMinCombinedSlip);
    const float f = _magicFormula.CalculateForce(fz, s);
    // Slips of 0.3 and 0.4 give s = 0.5 and shares of 0.6 f and 0.8 f, so the resultant is f
    // itself.
    longitudinalForce = slipRatio / s * f;
    lateralForce = t / s * f;
  } else {
    longitudinalForce = _magicFormula.CalculateForce(fz, slipRatio);
    lateralForce = _magicFormula.CalculateForce(fz, t);
  }
}

}  // namespace Pandrel::Vexa::Physics
