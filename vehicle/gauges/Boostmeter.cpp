/*
 * Places the boost pressure linearly on the scale, unclamped: 0.5 bar on the default scale gives
 * 1.5 / 3 = 0.5.
 */
#include "vehicle/gauges/Boostmeter.h"

#include "engine/core/SceneObject.h"
#include "vehicle/physics/CarController.h"
#include "vehicle/physics/Wheel.h"

namespace Pandrel::Vexa::UI {

float Boostmeter::Fraction(const Physics::CarController& car) const {
  const float span = _maxBar - _minBar;
  return span != 0.0f ? (car.Engine().Turbocharger().BoostPressure() - _minBar) / span : 0.0f;
}

}  // namespace Pandrel::Vexa::UI
