/*
 * Turns the steering-wheel model by easing an angle toward a target built from the input, a speed
 * factor and a wobble, then applying it to the rotation recorded at start.
 */
#include "game/car/CarWheel.h"

#include "engine/core/Maths.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace Torvend {

void CarWheel::OnStart() {
  if (const engine::Transform* w = steerWheel.get()) rot = w->localRotation();
}

void CarWheel::SteerWheelControl(float steerInput) {
  engine::Random& random = engine::Random::Global();
  if (angleChangeTimer < 0.0f) {
    steerwheelOffset = random.Range(-kWobblePerSpeed, kWobblePerSpeed) * speed;
    angleChangeTimer += random.Range(kWobbleHoldMin, kWobbleHoldMax);
  }
  // With the default tuning a speed of 81 gives 81 / 3.6 / 45 = 0.5, hence a factor of 16.5; a
  // zero lowestSpeedAtSteer must not reach the division.
  const float f =
      lowestSpeedAtSteer != 0.0f ? engine::Clamp01(speed / 3.6f / lowestSpeedAtSteer) : (speed > 0.0f ? 1.0f : 0.0f);
  const float factor = lowSpeedSteerAngle + (highSpeedSteerAngle - lowSpeedSteerAngle) * f;
  const float target = factor * steerInput * kDegreesPerInput + steerwheelOffset;
  const float dt = engine::Time::delta();
  timer = dt * steerWheelRotateFactor;
  // The clamp keeps a long frame from overshooting the target.
  newAngle = oldAngle + (target - oldAngle) * engine::Clamp01(timer);
  steerWheelAngle = newAngle;
  if (engine::Transform* w = steerWheel.get())
    w->SetLocalRotation(rot * engine::QuatFromEuler(glm::vec3(0.0f, -rotateFactor * steerWheelAngle, 0.0f)));
  oldAngle = steerWheelAngle;
  timer = 0.0f;
  angleChangeTimer -= dt;
}

}  // namespace Torvend
