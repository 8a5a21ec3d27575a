/*
 * Scales engine rpm to a share of full scale, uncapped here: 4500 of 9000 gives 0.5.
 */
#include "vehicle/gauges/Tachometer.h"

#include "engine/core/SceneObject.h"
#include "vehicle/physics/CarController.h"
#include "vehicle/physics/Wheel.h"

namespace Pandrel::Vexa::UI {

float Tachometer::Fraction(const Physics::CarController& car) const {
  return _maxRPM != 0.0f ? car.Engine().RPM() / _maxRPM : 0.0f;
}

}  // namespace Pandrel::Vexa::UI
