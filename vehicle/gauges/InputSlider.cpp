/*
 * Copies the target car's three pedal inputs to their sliders each frame.
 */
#include "vehicle/gauges/InputSlider.h"

#include "engine/core/SceneObject.h"
#include "vehicle/physics/CarController.h"
#include "vehicle/physics/Wheel.h"

namespace Pandrel::Vexa::UI {

void InputSlider::SetSliders(engine::Slider* throttle, engine::Slider* brake, engine::Slider* clutch) {
  _throttleSlider = throttle;
  _brakeSlider = brake;
  _clutchSlider = clutch;
}

void InputSlider::UpdateDisplay() {
  const Physics::CarController* car = _targetCar.get();
  if (!car) return;
  // Each slider is checked on its own, so a missing one is skipped while the others still follow.
  // Without a car, all three keep their last values.
  if (engine::Slider* s = _throttleSlider.get()) s->SetValue(car->ThrottleInput());
  if (engine::Slider* s = _brakeSlider.get()) s->SetValue(car->BrakeInput());
  if (engine::Slider* s = _clutchSlider.get()) s->SetValue(car->ClutchInput());
}

}  // namespace Pandrel::Vexa::UI
