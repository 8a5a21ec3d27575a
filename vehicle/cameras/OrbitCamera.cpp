/*
 * Look input moves target angles, and separate current values ease toward them to place the camera
 * around the car. The car's position itself is not smoothed, so only the angles and distance lag.
 */
#include "vehicle/cameras/OrbitCamera.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Clock.h"
#include "engine/core/Maths.h"
#include "engine/core/Transform.h"
#include "vehicle/VehicleHost.h"
#include "vehicle/physics/CarController.h"
#include "vehicle/physics/Wheel.h"

namespace Pandrel::Vexa::Camera {

void OrbitCamera::OnEnable() {
  // The current values start at 0, so without this copy the view would sweep in from there.
  _currHorizontalAngle = _horizontalAngle;
  _currVerticalAngle = _verticalAngle;
  _currDistance = _distance;
}

void OrbitCamera::OnAfterFrame() {
  const DrivingInputRecord* input = Input();
  Follow(engine::Time::delta(), input ? input->lookCar : glm::vec2(0.0f));
}

void OrbitCamera::Follow(float dt, const glm::vec2& lookCar) {
  const Physics::CarController* car = TargetCar();
  if (!car) return;
  _horizontalAngle = Wrap(_horizontalAngle + lookCar.x * _mouseSensitivity);
  _verticalAngle = engine::Clamp(_verticalAngle - lookCar.y * _mouseSensitivity, _minVerticalAngle, _maxVerticalAngle);

  const float k = _lerpSpeed * dt;
  _currHorizontalAngle = AngleStep(_currHorizontalAngle, _horizontalAngle, k);
  _currVerticalAngle = AngleStep(_currVerticalAngle, _verticalAngle, k);
  // The setter stores any distance, so the limits are applied here before easing. From 8 toward 4
  // with a share of 0.2, the current distance becomes 7.2.
  _distance = engine::Clamp(_distance, _minDistance, _maxDistance);
  _currDistance += (_distance - _currDistance) * engine::Clamp01(k);

  const glm::quat r = engine::QuatFromEuler({_currVerticalAngle, _currHorizontalAngle, 0.0f});
  engine::Transform& t = transform();
  t.SetRotation(r);
  // Height is added after the rotation, along world up, so the view stays centred on that raised
  // point at any pitch.
  t.SetPosition(car->transform().position() + r * glm::vec3(0.0f, 0.0f, -_currDistance) + glm::vec3(0.0f, _height, 0.0f));
}

}  // namespace Pandrel::Vexa::Camera
