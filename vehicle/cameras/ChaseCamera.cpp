/*
 * Eases the camera toward a spot behind the target car, picking the yaw to aim for from either the
 * car's heading or its direction of travel. The camera's own transform carries the eased yaw and
 * height from one step to the next, so anything else that moves it also shifts where the next step
 * starts.
 */
#include "vehicle/cameras/ChaseCamera.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Maths.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "vehicle/drive/Transmission.h"
#include "vehicle/physics/CarController.h"
#include "vehicle/physics/Wheel.h"

namespace Pandrel::Vexa::Camera {

namespace {

// The x-z part of v, of unit length, or zero when it has (almost) none.
glm::vec3 Flat(const glm::vec3& v) {
  const glm::vec3 f(v.x, 0.0f, v.z);
  const float l = glm::length(f);
  return l < ChaseCamera::kMinDirectionLength ? glm::vec3(0.0f) : f / l;
}

}  // namespace

void ChaseCamera::OnAfterFrame() { Follow(engine::Time::delta()); }

void ChaseCamera::Follow(float dt) {
  const Physics::CarController* car = TargetCar();
  if (!car) return;
  const engine::RigidBody* body = car->Rigidbody();
  const glm::vec3 p = body ? body->worldCenterOfMass() : car->transform().position();
  float yaw = car->transform().eulerAngles().y;

  if (!_followVelocity) {
    const bool reverse = car->Transmission().Gear() == Physics::Transmission::ReverseGear;
    const float forward = car->ForwardSpeedKPH();
    // With the limit at 5, engaging reverse at 20 km/h forward keeps the view behind until the
    // speed drops to 5. When neither test passes, the flag holds.
    if (!_flip && reverse && forward <= _flipSpeedKPH)
      _flip = true;
    else if (_flip && !reverse && forward >= -_flipSpeedKPH)
      _flip = false;
    if (_flip) yaw += 180.0f;
  } else {
    const glm::vec3 toCar = Flat(p - transform().position());
    const glm::vec3 travel = Flat(car->Velocity());
    if (car->SpeedKPH() >= _flipSpeedKPH) {
      const float k = engine::Clamp01(_velocityDamping * dt);
      _velocityDirection.x += (travel.x - _velocityDirection.x) * k;
      _velocityDirection.z += (travel.z - _velocityDirection.z) * k;
    } else {
      _velocityDirection = toCar;
    }
    // x comes first because yaw 0 points along +z: a direction of (1, 0, 0) gives 90 degrees.
    yaw = std::atan2(_velocityDirection.x, _velocityDirection.z) * engine::kRad2Deg;
  }

  engine::Transform& t = transform();
  const float heading = AngleStep(t.eulerAngles().y, yaw, _rotationDamping * dt);
  const float y = t.position().y;
  // From y = 10 toward 12 with rate 5 and dt 0.02, the share is 0.1 and the result 10.2; the clamp
  // stops a long frame from overshooting.
  const float height = y + (p.y + _height - y) * engine::Clamp01(_heightDamping * dt);

  const float h = heading * engine::kDeg2Rad;
  const glm::vec3 back(-std::sin(h), 0.0f, -std::cos(h));
  t.SetPosition({p.x + back.x * _distance, height, p.z + back.z * _distance});
  t.LookAt(p + glm::vec3(0.0f, _lookAtHeight, 0.0f));
}

}  // namespace Pandrel::Vexa::Camera
