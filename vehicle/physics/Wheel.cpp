#include "vehicle/physics/Wheel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Maths.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "vehicle/common/DebugLines.h"
#include "vehicle/common/KelvMath.h"
#include "vehicle/physics/CylinderCaster.h"

namespace Pandrel::Vexa::Physics {

using Pandrel::Common::DebugLines;
using Pandrel::Common::KelvMath;

namespace {

constexpr float kTwoPi = 2.0f * engine::kPi;

// v with its component along n removed; an n of (practically) zero length
// leaves v as it is.
inline glm::vec3 ProjectOntoPlane(const glm::vec3& v, const glm::vec3& n) {
  const float nn = glm::dot(n, n);
  if (nn < std::numeric_limits<float>::denorm_min()) return v;
  return v - n * (glm::dot(v, n) / nn);
}

// Unit vector, or zero for anything of length 1e-5 or less.
inline glm::vec3 NormalizeOrZero(const glm::vec3& v) {
  const float sq = glm::dot(v, v);
  return sq > 1e-10f ? v * (1.0f / std::sqrt(sq)) : glm::vec3(0.0f);
}

}  // namespace

// --- property writes ------------------------------------------------------------

void Wheel::SetRadius(float metres) { _radius = std::max(metres, kMinRadius); }
void Wheel::SetInertia(float kgm2) { _inertia = std::max(kgm2, kMinInertia); }
void Wheel::SetMinDenominator(float metresPerSecond) {
  _minDenominator = std::max(metresPerSecond, kMinMinDenominator);
  _contactSlipValid = false;
}
void Wheel::SetWidth(float metres) { _width = std::max(metres, kMinWidth); }
void Wheel::SetCylinderResolution(int sides) { _cylinderResolution = std::max(sides, kMinCylinderResolution); }
void Wheel::SetSuspensionSpring(float newtonsPerMetre) { _suspensionSpring = std::max(newtonsPerMetre, 0.0f); }
void Wheel::SetSuspensionBump(float newtonSecondsPerMetre) { _suspensionBump = std::max(newtonSecondsPerMetre, 0.0f); }
void Wheel::SetSuspensionRebound(float newtonSecondsPerMetre) {
  _suspensionRebound = std::max(newtonSecondsPerMetre, 0.0f);
}
void Wheel::SetSuspensionTravel(float metres) { _suspensionTravel = std::max(metres, kMinSuspensionTravel); }
void Wheel::SetCamberAngle(float degrees) { _camberAngle = engine::Clamp(degrees, -kMaxCamberAngle, kMaxCamberAngle); }
void Wheel::SetToeAngle(float degrees) { _toeAngle = engine::Clamp(degrees, -kMaxToeAngle, kMaxToeAngle); }
void Wheel::SetRollingResistanceCoef(float coef) { _rollingResistanceCoef = std::max(coef, 0.0f); }
void Wheel::SetBrakeTorque(float nm) { _brakeTorque = std::max(nm, 0.0f); }

float Wheel::RPM() const { return _angularVelocity * KelvMath::RPSToRPM; }

glm::vec3 Wheel::Center() const {
  const engine::Transform& t = transform();
  return t.position() - t.up() * (_suspensionTravel - _suspensionCompression);
}

glm::quat Wheel::Rotation() const {
  glm::quat q = transform().rotation();
  // Most wheels are neither steered nor cambered: skip the identity turns.
  const float heading = _steerAngle + _toeAngle;
  if (heading != 0.0f) q = q * glm::angleAxis(heading * engine::kDeg2Rad, glm::vec3(0, 1, 0));
  if (_camberAngle != 0.0f) q = q * glm::angleAxis(_camberAngle * engine::kDeg2Rad, glm::vec3(0, 0, 1));
  return q * glm::angleAxis(_angleInRadian, glm::vec3(1, 0, 0));
}

// --- creation -----------------------------------------------------------------------

void Wheel::OnCreate() {
  _rigidbody = GetComponentInParent<engine::RigidBody>(true);
  UpdateCylinderCaster();
  // The peak slip is found once, under the world's gravity; later changes of
  // the coefficients (the road's grip included) do not move it.
  _world = &engine::PhysicsWorld::Get();
  _frictionModel.Initialize(glm::length(_world->gravity()));
}

void Wheel::UpdateCylinderCaster() {
  if (_collisionType != WheelCollisionType::Cylinder) return;
  // Compare what the caster would store, not the raw tuning values: a wheel
  // radius of 0.001 is held by the caster as 0.01, a resolution of 4 as 8, and
  // comparing raw values would rebuild the mesh every step.
  const int resolution = std::max(_cylinderResolution, CylinderCaster::kMinResolution);
  const float radius = std::max(_radius, CylinderCaster::kMinRadius);
  const float width = std::max(_width, CylinderCaster::kMinWidth);

  CylinderCaster* caster = _cylinderCaster.get();
  if (!caster) {
    engine::SceneObject& holder = engine::CreateObject("CylinderCast", &transform());
    holder.transform().SetLocalPosition(glm::vec3(0.0f, _radius, 0.0f));
    caster = &holder.AddComponent<CylinderCaster>();
    _cylinderCaster = caster;
    caster->SetResolution(resolution);
    caster->SetRadius(radius);
    caster->SetWidth(width);
    caster->UpdateMesh();
  } else if (caster->Radius() != radius || caster->Width() != width || caster->Resolution() != resolution) {
    caster->transform().SetLocalPosition(glm::vec3(0.0f, _radius, 0.0f));
    caster->SetResolution(resolution);
    caster->SetRadius(radius);
    caster->SetWidth(width);
    caster->UpdateMesh();
  }
  caster->transform().SetLocalEulerAngles(glm::vec3(0.0f, _steerAngle + _toeAngle, _camberAngle));
}

// --- ground contact ----------------------------------------------------------------

void Wheel::Collision() {
  const engine::Transform& t = transform();
  const glm::vec3 anchor = t.position();
  const glm::quat rotation = t.rotation();
  const glm::vec3 up = rotation * glm::vec3(0.0f, 1.0f, 0.0f);
  // The cast reaches the wheel's bottom at full extension.
  const float length = _suspensionTravel + _radius;
  const auto mask = static_cast<std::uint32_t>(_layerMask);
  engine::PhysicsWorld& world = _world ? *_world : engine::PhysicsWorld::Get();

  switch (_collisionType) {
    case WheelCollisionType::Ray:
      _grounded = world.Raycast(anchor, -up, length, _hitInfo, mask, _queryTriggerInteraction);
      break;
    case WheelCollisionType::Sphere:
      // Starts one radius up, so the distance at the touch is again the
      // distance from the anchor to the wheel's bottom.
      _grounded = world.SphereCast(anchor + up * _radius, _radius, -up, length, _hitInfo, mask,
                                   _queryTriggerInteraction);
      break;
    case WheelCollisionType::Cylinder:
      UpdateCylinderCaster();
      _grounded = _cylinderCaster && _cylinderCaster->Cast(-up, _hitInfo, length, _layerMask, _queryTriggerInteraction);
      break;
  }
  engine::RigidBody* body = _rigidbody.get();
  if (!body) _grounded = false;  // a wheel without a car takes no part

  _suspensionPrevCompression = _suspensionCompression;
  _contactSlipValid = false;
  if (!_grounded) {
    _suspensionCompression = 0.0f;
    _contactPosition = glm::vec3(0.0f);
    _longitudinalDirection = glm::vec3(0.0f);
    _lateralDirection = glm::vec3(0.0f);
    _longitudinalVelocity = 0.0f;
    _lateralVelocity = 0.0f;
    return;
  }

  // The contact is taken on the suspension axis at the height of the hit, so
  // the forces act in line with the strut whatever part of the tyre touched:
  // the hit point with its local x and z dropped, which is its projection
  // onto the strut's axis.
  _contactPosition = anchor + up * glm::dot(_hitInfo.point - anchor, up);

  // Not clamped: above the travel when the ground is nearer than one radius,
  // -groundOffset when it lies at the end of the cast.
  _suspensionCompression = _suspensionTravel - (_hitInfo.distance + _groundOffset - _radius);

  // Slip is measured against the ground itself: on another car or a moving
  // platform, relative to that body's material at the hit.
  glm::vec3 contactVelocity = body->GetPointVelocity(_hitInfo.point);
  if (engine::RigidBody* other = _hitInfo.rigidBody.get()) contactVelocity -= other->GetPointVelocity(_hitInfo.point);

  // Contact frame: the wheel's forward and right turned by steer + toe about
  // the strut, then laid into the ground plane. Camber leans only the model.
  const float steer = _steerAngle + _toeAngle;
  const glm::quat heading = steer != 0.0f ? glm::angleAxis(steer * engine::kDeg2Rad, up) * rotation : rotation;
  const glm::vec3 n = _hitInfo.normal;
  _longitudinalDirection = NormalizeOrZero(ProjectOntoPlane(heading * glm::vec3(0.0f, 0.0f, 1.0f), n));
  _lateralDirection = NormalizeOrZero(ProjectOntoPlane(heading * glm::vec3(1.0f, 0.0f, 0.0f), n));

  _longitudinalVelocity = glm::dot(contactVelocity, _longitudinalDirection);
  _lateralVelocity = glm::dot(contactVelocity, _lateralDirection);
}

void Wheel::AddSuspensionForce(float stepTime) {
  if (!_grounded) {
    _load = 0.0f;
    return;
  }
  // Compression speed, m/s: positive while the wheel is pushed up into the
  // body. After a jump the previous compression is 0, so the landing step
  // sees the whole compression at once and the bump damping bites hard.
  const float rate = stepTime > 0.0f ? (_suspensionCompression - _suspensionPrevCompression) / stepTime : 0.0f;
  const float damping = rate > 0.0f ? _suspensionBump : _suspensionRebound;
  // Measured from full extension: an extended strut pushes with its damping
  // and the anti-roll bar alone. A strut can push the body up but never pull
  // it down.
  float force = _suspensionSpring * _suspensionCompression + damping * rate + _antiRollBarForce;
  if (force < 0.0f) force = 0.0f;
  const glm::vec3 up = transform().up();
  _rigidbody->AddForceAtPosition(up * force, _contactPosition);
  DebugLines::Ray(_contactPosition, up * force * 0.0001f, glm::vec4(1, 0, 0, 1));
  _load = force;
}

// --- tyre ----------------------------------------------------------------------------

void Wheel::Slip(WheelSlipMethod method) {
  // Within a physics step only the spin changes: the contact velocities, so
  // the denominator and the slip angle, stay those of Collision() and are
  // worked out in the first sub-step only.
  if (!_contactSlipValid || _contactSlipMethod != method) {
    const float speed = method == WheelSlipMethod::Original
                            ? std::sqrt(_longitudinalVelocity * _longitudinalVelocity +
                                        _lateralVelocity * _lateralVelocity)
                            : std::abs(_longitudinalVelocity);
    _slipDenominator = std::max(speed, _minDenominator);
    _slipAngle = -std::atan(_lateralVelocity / _slipDenominator);
    // The tangent of the slip angle, the lateral slip the tyre model works
    // with: tan(-atan(v / d)) = -v / d.
    _lateralSlip = -_lateralVelocity / _slipDenominator;
    _contactSlipMethod = method;
    _contactSlipValid = true;
  }
  _slipRatio = (_angularVelocity * _radius - _longitudinalVelocity) / _slipDenominator;
}

void Wheel::NormalSlip() { Slip(WheelSlipMethod::Normal); }
void Wheel::OriginalSlip() { Slip(WheelSlipMethod::Original); }

void Wheel::AddFrictionForce(float deltaTime) {
  float longitudinalForce = 0.0f;
  float lateralForce = 0.0f;
  if (_grounded) {
    if (_slipMethod == WheelSlipMethod::Original)
      OriginalSlip();
    else
      NormalSlip();
    _frictionModel.CalculateForceFromLateralSlip(_load, _slipRatio, _lateralSlip, _enableFrictionCircle,
                                                 longitudinalForce, lateralForce);
    // Each sub-step pushes for its share of the physics step, so the body
    // feels the mean force of the sub-steps. The body moves only once per
    // physics step and the contact point is the same for all sub-steps, so
    // the sub-steps' impulses are gathered here and handed over in one
    // application.
    _frictionImpulse += (_longitudinalDirection * longitudinalForce + _lateralDirection * lateralForce) * deltaTime;
  }
  AddTorque(longitudinalForce, deltaTime);
}

void Wheel::ApplyFrictionForce(float stepTime) {
  if (_frictionImpulse != glm::vec3(0.0f) && _rigidbody && stepTime > 0.0f)
    _rigidbody->AddForceAtPosition(_frictionImpulse / stepTime, _contactPosition);
  _frictionImpulse = glm::vec3(0.0f);
}

void Wheel::AddTorque(float longitudinalForce, float deltaTime) {
  const float r = _radius;
  const float inertia = _inertia;
  // The road pushes the tread back as hard as the tread pushes the road: a
  // driving wheel is slowed by it, a dragged wheel spun up.
  float tyre = -(longitudinalForce * r) / inertia * deltaTime;
  if (_clampFrictionTorque) {
    // Never let the reaction alone carry the spin past free rolling.
    const float limit = std::abs(_longitudinalVelocity / r - _angularVelocity);
    tyre = engine::Clamp(tyre, -limit, limit);
  }
  const float spun = _angularVelocity + tyre + _driveTorque / inertia * deltaTime;
  // Brakes and rolling resistance only ever slow the wheel: if they would
  // take more than the spin it has, it stops dead instead of reversing.
  const float resist = (_brakeTorque + r * _load * _rollingResistanceCoef) / inertia * deltaTime;
  _angularVelocity = resist > std::abs(spun) ? 0.0f : spun - resist * engine::Sign(spun);
}

// --- pose ----------------------------------------------------------------------------

void Wheel::UpdateModel(float stepTime) {
  engine::Transform* model = _model.get();
  if (!model) return;
  // Wrapped, so that hours on the endless road never eat the float's digits.
  _angleInRadian = engine::Repeat(_angleInRadian + _angularVelocity * stepTime, kTwoPi);
  model->SetPositionAndRotation(Center(), Rotation());
}

glm::vec3 Wheel::GetLocalPointOnCircumference(float angleInRadian, float x) const {
  return {x, _radius * std::sin(angleInRadian), -_radius * std::cos(angleInRadian)};
}

// --- debug drawing ------------------------------------------------------------------

glm::mat4 Wheel::GizmoFrame() const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), Center()) * glm::mat4_cast(Rotation());
  return glm::scale(m, transform().lossyScale());
}

void Wheel::DrawCircle(float x) const {
  if (!DebugLines::Current()) return;
  const glm::mat4 frame = GizmoFrame();
  const glm::vec4 green(0, 1, 0, 1);
  glm::vec3 prev = glm::vec3(frame * glm::vec4(GetLocalPointOnCircumference(0.0f, x), 1.0f));
  for (int i = 1; i <= GizmosSmoothness; ++i) {
    const float theta = static_cast<float>(i) * kTwoPi / static_cast<float>(GizmosSmoothness);
    const glm::vec3 next = glm::vec3(frame * glm::vec4(GetLocalPointOnCircumference(theta, x), 1.0f));
    DebugLines::Draw(prev, next, green);
    prev = next;
  }
}

void Wheel::DrawGizmos() const {
  if (!DebugLines::Current()) return;
  const glm::vec4 green(0, 1, 0, 1);
  DebugLines::Draw(transform().position(), Center(), green);
  switch (_collisionType) {
    case WheelCollisionType::Ray:
      DrawCircle(0.0f);
      break;
    case WheelCollisionType::Sphere: {
      // A wire sphere: three great circles of the tread radius.
      const glm::mat4 frame = GizmoFrame();
      for (int axis = 0; axis < 3; ++axis) {
        glm::vec3 prev{};
        for (int i = 0; i <= GizmosSmoothness; ++i) {
          const float theta = static_cast<float>(i) * kTwoPi / static_cast<float>(GizmosSmoothness);
          const float s = _radius * std::sin(theta);
          const float c = -_radius * std::cos(theta);
          const glm::vec3 p = axis == 0 ? glm::vec3(0, s, c) : axis == 1 ? glm::vec3(s, 0, c) : glm::vec3(s, c, 0);
          const glm::vec3 w = glm::vec3(frame * glm::vec4(p, 1.0f));
          if (i > 0) DebugLines::Draw(prev, w, green);
          prev = w;
        }
      }
      break;
    }
    case WheelCollisionType::Cylinder:
      DrawCircle(-_width * 0.5f);
      DrawCircle(+_width * 0.5f);
      break;
  }
}

}  // namespace Pandrel::Vexa::Physics
