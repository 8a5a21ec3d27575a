/*
 * Holds the car handle the gauges read, and keeps the shown state in the scene object's active
 * flag rather than in a copy.
 */
#include "vehicle/gauges/GaugeBase.h"

#include "engine/core/SceneObject.h"
#include "vehicle/physics/CarController.h"
#include "vehicle/physics/Wheel.h"

namespace Pandrel::Vexa::UI {

GaugeBase::GaugeBase(const GaugeBase& other) = default;

void GaugeBase::SetTargetCar(Physics::CarController* car) { _targetCar = car; }

bool GaugeBase::Display() const { return sceneObject().activeSelf(); }
void GaugeBase::SetDisplay(bool shown) { sceneObject().SetActive(shown); }

}  // namespace Pandrel::Vexa::UI
