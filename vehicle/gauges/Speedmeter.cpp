/*
 * Scales the car's speed to an uncapped share of full scale: 250 km/h against 200 gives 1.25, even
 * in reverse.
 */
#include "vehicle/gauges/Speedmeter.h"

#include "engine/core/SceneObject.h"
#include "vehicle/common/KelvMath.h"
#include "vehicle/physics/CarController.h"
#include "vehicle/physics/Wheel.h"

namespace Pandrel::Vexa::UI {

float Speedmeter::Fraction(const Physics::CarController& car) const {
  return _maxSpeedKPH != 0.0f ? car.Speed() * Common::KelvMath::MPSToKPH / _maxSpeedKPH : 0.0f;
}

}  // namespace Pandrel::Vexa::UI
