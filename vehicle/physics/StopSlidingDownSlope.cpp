#include "vehicle/physics/StopSlidingDownSlope.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Maths.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "vehicle/common/DebugLines.h"
#include "vehicle/physics/CarController.h"
#include "vehicle/physics/Wheel.h"

namespace Pandrel::Vexa::Physics {

namespace {

glm::vec3 NormalizeOrZero(const glm::vec3& v) {
  const float len = glm::length(v);
  return len > 1e-5f ? v / len : glm::vec3(0.0f);
}

}  // namespace

void StopSlidingDownSlope::SetMaxSlopeAngle(float degrees) { _maxSlopeAngle = std::max(degrees, 0.0f); }
void StopSlidingDownSlope::SetMaxSpeedKPH(float kph) { _maxSpeedKPH = std::max(kph, 0.0f); }

void StopSlidingDownSlope::OnCreate() {
  _rigidbody = GetComponent<engine::RigidBody>();
  _car = GetComponent<CarController>();
  _world = &engine::PhysicsWorld::Get();
}

void StopSlidingDownSlope::OnEnable() {
  // From here on this component alone applies gravity to the body.
  if (engine::RigidBody* body = _rigidbody.get()) {
    if (!_holdingGravity) _bodyUsedGravity = body->useGravity();
    _holdingGravity = true;
    body->SetUseGravity(false);
  }
}

void StopSlidingDownSlope::OnDisable() {
  // Give the body its gravity back: a disabled hold must not leave the car
  // floating.
  if (engine::RigidBody* body = _rigidbody.get(); body && _holdingGravity) body->SetUseGravity(_bodyUsedGravity);
  _holdingGravity = false;
}

glm::vec3 StopSlidingDownSlope::WorldGravity() const {
  return (_world ? *_world : engine::PhysicsWorld::Get()).gravity();
}

glm::vec3 StopSlidingDownSlope::NewGravity() const {
  const glm::vec3 world = WorldGravity();
  const CarController* car = _car.get();
  if (!car || car->SpeedKPH() > _maxSpeedKPH) return world;
  glm::vec3 sum(0.0f);
  int grounded = 0;
  for (const Wheel* w : car->Wheels()) {
    if (!w->Grounded()) continue;
    sum += w->GroundNormal();
    ++grounded;
  }
  if (grounded == 0) return world;
  const glm::vec3 n = NormalizeOrZero(sum / static_cast<float>(grounded));
  const float slope = engine::Angle(n, glm::vec3(0.0f, 1.0f, 0.0f));
  // Pressed straight into the ground with the full weight: no component
  // along the slope is left to make the tyres slide.
  if (slope <= _maxSlopeAngle) return -n * glm::length(world);
  return world;
}

void StopSlidingDownSlope::UpdateGravity() { _gravity = NewGravity(); }

void StopSlidingDownSlope::OnPhysicsStep() {
  engine::RigidBody* body = _rigidbody.get();
  if (!body) return;
  UpdateGravity();
  const float mass = body->mass();
  body->AddForce(_gravity * mass);

  _push = glm::vec3(0.0f);
  const glm::vec3 world = WorldGravity();
  const glm::vec3 diff = _gravity - world;
  if (glm::dot(diff, diff) < 1e-10f) return;  // plain gravity: nothing was taken away
  const CarController* car = _car.get();
  if (car && car->BrakeInput() != 0.0f) return;  // any brake at all holds the car
  // Give back the pull along the car's length: the car's forward axis laid
  // across the bent gravity, times the weight, times the sine of the pitch
  // (positive nose down, so the push points downhill).
  const engine::Transform& t = transform();
  const glm::vec3 along = NormalizeOrZero(t.forward() - _gravity * (glm::dot(t.forward(), _gravity) /
                                                                    std::max(glm::dot(_gravity, _gravity), 1e-30f)));
  const float pitch = t.localEulerAngles().x * engine::kDeg2Rad;
  _push = along * mass * glm::length(_gravity) * std::sin(pitch);
  body->AddForce(_push);
  Pandrel::Common::DebugLines::Ray(body->worldCenterOfMass(), _push * 0.001f, glm::vec4(1, 0, 0, 1));
}

}  // namespace Pandrel::Vexa::Physics
