/*
 * Runs a computer-driven car: start finds and sets up the wheels, each frame refreshes
 * currentSpeed, and Move performs one drive step from steering and pedal inputs. currentSpeed
 * feeds the revs, the gears, the choice between braking and reversing, and the speed cap. Move
 * writes torques and steer angles to the wheel colliders, which act on them in their own physics
 * step; the slip they report trims currentTorque for the next Move. A brake pulse outlasts the
 * Move that began it, and OnPhysicsStep counts it down and releases the brakes.
 */
#include "extras/ai/AnyCarAI.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/core/Maths.h"
#include "engine/core/Runtime.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleEmitter.h"
#include "extras/ai/AIWheelCollider.h"
#include "extras/ai/CarAIInputs.h"
#include "extras/ai/CarAIWaipointTracker.h"
#include "extras/ai/DamageSystemAI.h"

namespace {

// Null both for an unset reference and for an object without the component, so callers need only
// one test.
AIWheelCollider* ColliderOn(const engine::Ref<engine::SceneObject>& o) {
  return o ? o->GetComponent<AIWheelCollider>() : nullptr;
}

engine::Transform* TransformOf(const engine::Ref<engine::SceneObject>& o) { return o ? &o->transform() : nullptr; }

}  // namespace

AIWheelCollider* AnyCarAI::WheelCollider(int index) const {
  return index >= 0 && index < 4 ? _wheels[index].get() : nullptr;
}

// --- start --------------------------------------------------------------------------------

void AnyCarAI::OnStart() {
  rb = GetComponent<engine::RigidBody>();
  if (engine::RigidBody* body = rb.get()) {
    body->SetMass(vehicleMass);
    centerOfMass = body->centerOfMass();
  }
  // tractionControl is the share of torque held back at start: 0 gives the full motorTorque, 0.25
  // gives three quarters of it. AdjustTorque moves it from there.
  currentTorque = motorTorque - tractionControl * motorTorque;

  engine::SceneObject& self = sceneObject();
  CarAIInputs& driver = self.AddComponent<CarAIInputs>();
  driver.Init(frontSensor.get(), rightSensor.get(), leftSensor.get());
  carAIInputs = &driver;
  carAIWaypointTracker = &self.AddComponent<CarAIWaipointTracker>();
  self.AddComponent<DamageSystemAI>();

  // The exhaust pipe is looked up under the second child, so the order of the car's children
  // matters. With fewer than two children the exhaust set-up is skipped.
  engine::Transform* second = transform().childCount() > 1 ? transform().GetChild(1) : nullptr;
  engine::SceneObject& target = engine::CreateObject("WaypointsTarget", second);
  carAItargetObj = &target;
  carAItarget = &target.transform();

  if (exhaustFlame && !exhaustObj && second) {
    if (engine::Transform* pipe = second->Find("ExhaustPipe(Clone)")) {
      exhaustObj = &pipe->sceneObject();
      exhaustVisual = pipe->sceneObject().GetComponentInChildren<engine::ParticleEmitter>(true);
      exhaustSoundSource = pipe->sceneObject().GetComponent<engine::AudioSource>();
      if (engine::AudioSource* source = exhaustSoundSource.get()) {
        source->SetClip(exhaustSound);
        source->SetVolume(exhaustVolume);
      }
    }
  }

  // The order is relied on elsewhere: indices 0 and 1 are the front wheels that steer, 2 and 3 the
  // rear ones that take the handbrake.
  const engine::Ref<engine::SceneObject>* cols[4] = {&frontLeftCol, &frontRightCol, &backLeftCol, &backRightCol};
  const engine::Ref<engine::SceneObject>* models[4] = {&frontLeft, &frontRight, &backLeft, &backRight};
  for (int i = 0; i < 4; ++i) {
    _wheels[i] = ColliderOn(*cols[i]);
    _models[i] = TransformOf(*models[i]);
    // Scales the collider's own radius in place, so a second pass would scale it again: 0.35 at a
    // wheelsRadius of 1.1 becomes 0.385. The extra wheels below take their radius from the car's
    // settings alone.
    if (AIWheelCollider* w = _wheels[i].get()) SetUpWheel(*w, w->radius * wheelsRadius, true);
  }
  _extras.clear();
  for (std::size_t i = 0; i < extraWheelsColList.size(); ++i) {
    const CarWheelsColsAI& entry = extraWheelsColList[i];
    ExtraWheel extra;
    extra.collider = ColliderOn(entry.collider);
    // Models pair with colliders by index. A shorter model list leaves the model null, and
    // PoseWheelModels then skips that wheel.
    extra.model = i < extraWheels.size() ? TransformOf(extraWheels[i].model) : nullptr;
    extra.axel = entry.axel;
    extra.type = entry.type;
    if (AIWheelCollider* w = extra.collider.get()) SetUpWheel(*w, wheelsRadius * extraWheelRadius, false);
    _extras.push_back(extra);
  }
}

// Copies the car's settings into the collider, which passes them on to its Wheel every physics
// step. A car field changed later reaches the wheel only through another call.
void AnyCarAI::SetUpWheel(AIWheelCollider& w, float radius, bool forwardStiffnessToo) const {
  w.mass = wheelsMass;
  w.radius = radius;
  w.forceAppPointDistance = forcePoint;
  w.wheelDampingRate = dumpingRate;
  w.suspensionDistance = suspensionDistance;
  w.center = wheelsPosition;
  w.spring = suspensionSpring;
  w.damper = suspensionDamper;
  w.targetPosition = targetPosition;
  w.sidewaysStiffness = wheelStiffness;
  if (forwardStiffnessToo) w.forwardStiffness = wheelStiffness;
}

// --- every frame and physics step ---------------------------------------------------

void AnyCarAI::OnFrame() {
  engine::RigidBody* body = rb.get();
  if (!body) return;
  const float speed = glm::length(body->velocity());
  // The stuck test below uses the unscaled speed; currentSpeed carries SpeedFactor, which CapSpeed
  // divides out again.
  currentSpeed = speed * SpeedFactor();
  // A car held by a kerb or a wall gets a shove along its nose, backward
  // while its driver backs away.
  if (speed < kStuckSpeed && isDriving) {
    const bool backing = carAIInputs && carAIInputs->reverseGearOn;
    const float push = vehicleMass * kStuckPushFactor * engine::Time::delta() * (backing ? -1.0f : 1.0f);
    body->AddForce(transform().forward() * push);
  }
}

// A pulse lasts twice kAbsHalfPulse: the brakes hold for the first half and are let go for the
// second. ApplyDrive starts no new pulse until this one has run out.
void AnyCarAI::OnPhysicsStep() {
  if (!AbsPulsing()) return;
  _absPulseLeft -= engine::Time::delta();
  // Steps of 0.02 s add up to 0.1 s only within rounding.
  if (_absPulseLeft < kAbsTimeTolerance) _absPulseLeft = 0.0f;
  // The pending flag limits the release to once per pulse, so a handbrake torque that Move writes
  // during the second half is not wiped by the next step.
  if (_absReleasePending && _absPulseLeft <= kAbsHalfPulse + kAbsTimeTolerance) {
    SetAllBrakes(0.0f);
    _absReleasePending = false;
  }
}

// --- the drive step ---------------------------------------------------------------------

void AnyCarAI::Move(float steering, float accel, float footbrake, float handbrake) {
  PoseWheelModels();

  steering = engine::Clamp(steering, -1.0f, 1.0f);
  AccelInput = accel = engine::Clamp01(accel);
  // The pedal arrives as 0 to -1 and is flipped here: -0.6 becomes 0.6, and a positive value
  // becomes 0.
  BrakeInput = footbrake = engine::Clamp01(-footbrake);
  handbrake = engine::Clamp01(handbrake);

  // Runs before GearChanging, so the revs are worked out for the gear the car was in when Move
  // began.
  CalculateRevs(engine::Time::delta());
  GearChanging();

  const float steerTarget = maximumSteerAngle * steering;
  // Goes half of the remaining way on each call: with a target of 30 degrees the angle runs 0, 15,
  // 22.5, 26.25. How fast it settles therefore depends on how often Move is called.
  for (int i = 0; i < 2; ++i)
    if (AIWheelCollider* w = _wheels[i].get()) w->steerAngle = 0.5f * (w->steerAngle + steerTarget);
  for (ExtraWheel& e : _extras)
    if (AIWheelCollider* w = e.collider.get(); w && e.axel == AxlAI::Front)
      w->steerAngle = 0.5f * (w->steerAngle + steerTarget);

  SteerHelper();
  ApplyDrive(accel, footbrake);
  CapSpeed();

  // Has to follow ApplyDrive, which can write every brake and would overwrite this. The handbrake
  // replaces the footbrake's torque on the rear pair; it is not added to it.
  if (handbrake > 0.0f)
    for (int i = 2; i < 4; ++i)
      if (AIWheelCollider* w = _wheels[i].get()) w->brakeTorque = handbrakeTorque * handbrake;

  AddDownForce();
  TractionControl();
}

void AnyCarAI::PoseWheelModels() {
  // Applied as the right-hand factor below, so it turns the model in its own axes before the
  // collider's steer and spin.
  const glm::quat turn = engine::QuatFromEuler(wheelsRotation);
  glm::vec3 position;
  glm::quat rotation;
  for (int i = 0; i < 4; ++i) {
    AIWheelCollider* w = _wheels[i].get();
    engine::Transform* model = _models[i].get();
    if (!w || !model) continue;
    w->GetWorldPose(position, rotation);
    model->SetPositionAndRotation(position, rotation * turn);
  }
  for (ExtraWheel& e : _extras) {
    AIWheelCollider* w = e.collider.get();
    engine::Transform* model = e.model.get();
    if (!w || !model) continue;
    w->GetWorldPose(position, rotation);
    model->SetPositionAndRotation(position, rotation * turn);
  }
}

void AnyCarAI::CalculateRevs(float dt) {
  // Within each gear the revs climb from that gear's low to its high as the
  // speed crosses the gear's share of top speed.
  const float gears = static_cast<float>(numberOfGears);
  const float band = 1.0f / gears;
  const float lo = band * static_cast<float>(currentGear);
  const float hi = band * static_cast<float>(currentGear + 1);
  const float f = std::abs(currentSpeed / maxSpeed);
  // With 5 gears in gear 2 the band is 0.4 to 0.6 of top speed, so f = 0.5 gives a target of 0.5.
  const float target = engine::InverseLerp(lo, hi, f);
  // Eased, so the revs slide to the new band after a gear change; the clamp keeps a long step from
  // overshooting the target.
  gearFactor = engine::Lerp(gearFactor, target, engine::Clamp01(kGearFactorRate * dt));
  const float g = static_cast<float>(currentGear) / gears;
  // For g = 0.4 and an rpmRange of 0.5, low is 0.32 and high is 0.7; a gearFactor of 0.5 then
  // gives an RPM of 0.51.
  const float low = rpmRange * (1.0f - (1.0f - g) * (1.0f - g));
  const float high = rpmRange + (1.0f - rpmRange) * g;
  RPM = low + (high - low) * gearFactor;
}

// Moves at most one gear per call. With 5 gears, gear 2 drops below 0.4 of top speed and climbs
// above 0.6; both limits are taken before any change, so the two cannot happen together.
// reverseGearOn is still the value from the previous ApplyDrive.
void AnyCarAI::GearChanging() {
  const float f = std::abs(currentSpeed / maxSpeed);
  const float gears = static_cast<float>(numberOfGears);
  const float upLimit = static_cast<float>(currentGear + 1) / gears;
  const float downLimit = static_cast<float>(currentGear) / gears;
  if (currentGear > 0 && f < downLimit) --currentGear;
  if (f > upLimit && currentGear < numberOfGears - 1 && !reverseGearOn) {
    if (exhaustFlame && exhaustObj) {
      if (engine::AudioSource* source = exhaustSoundSource.get()) source->Play();
      if (engine::ParticleEmitter* flame = exhaustVisual.get()) flame->Play();
    }
    ++currentGear;
  }
}

void AnyCarAI::SteerHelper() {
  // With a wheel off the ground the velocity is not the tyres' to turn: the
  // assist sits this step out (and only the assist does).
  for (const auto& w : _wheels)
    if (!w || !w->isGrounded()) return;
  for (const ExtraWheel& e : _extras)
    if (!e.collider || !e.collider->isGrounded()) return;
  engine::RigidBody* body = rb.get();
  if (!body) return;

  const float heading = transform().eulerAngles().y;
  // The limit leaves out large jumps: without it, a yaw wrapping from 359 to 1 degree would swing
  // the velocity by -358 degrees times steerHelper. oldRotation is updated below either way, so
  // the next step compares with the new heading.
  if (std::abs(oldRotation - heading) < kSteerHelperMaxTurn) {
    // steerHelper is the share of the body's turn passed to the velocity: a 2 degree turn at 0.5
    // rotates it by 1 degree. The speed itself is unchanged.
    const float turn = (heading - oldRotation) * steerHelper;
    body->SetVelocity(glm::angleAxis(turn * engine::kDeg2Rad, glm::vec3(0.0f, 1.0f, 0.0f)) * body->velocity());
  }
  oldRotation = heading;
}

void AnyCarAI::ApplyDrive(float accel, float footbrake) {
  const float thrust = enginePower.Evaluate(1.0f) * accel;
  float perWheel = 0.0f;
  switch (carDriveType) {
    case CarDriveTypeAI::FourWheelDrive:
      perWheel = thrust * (currentTorque / 4.0f);
      for (const auto& w : _wheels)
        if (w) w->motorTorque = perWheel;
      break;
    case CarDriveTypeAI::FrontWheelDrive:
      perWheel = thrust * (currentTorque / 2.0f);
      for (int i = 0; i < 2; ++i)
        if (AIWheelCollider* w = _wheels[i].get()) w->motorTorque = perWheel;
      break;
    case CarDriveTypeAI::RearWheelDrive:
      perWheel = thrust * (currentTorque / 2.0f);
      for (int i = 2; i < 4; ++i)
        if (AIWheelCollider* w = _wheels[i].get()) w->motorTorque = perWheel;
      break;
  }
  // Extra drive wheels get the same torque as a main driven wheel, on top of the split: a product
  // of 1000 in rear drive gives 500 to each rear wheel and 500 to each extra one.
  for (ExtraWheel& e : _extras)
    if (AIWheelCollider* w = e.collider.get(); w && e.type == TypeAI::Drive) w->motorTorque = perWheel;

  engine::RigidBody* body = rb.get();
  const glm::vec3 velocity = body ? body->velocity() : glm::vec3(0.0f);
  const bool movingForward =
      currentSpeed > kMovingForwardSpeed && engine::Angle(transform().forward(), velocity) < kMovingForwardAngle;
  // One pedal serves both uses: it brakes while the car rolls forward and drives it backward
  // otherwise.
  reverseGearOn = footbrake > 0.0f && !movingForward;

  if (movingForward) {
    if (!ABS) {
      SetAllBrakes(brakeTorque * footbrake);
    } else if (!AbsPulsing()) {
      // One pulse at a time: a pulse asked for while one runs waits for it.
      if (footbrake > 0.0f) {
        SetAllBrakes(brakeTorque * footbrake);
        _absPulseLeft = 2.0f * kAbsHalfPulse;
        _absReleasePending = true;
      } else {
        SetAllBrakes(0.0f);
      }
    }
  } else if (footbrake > 0.0f) {
    // Brakes left on from an earlier step would fight the reverse torque, so they are cleared
    // first. The reverse torque then replaces the drive torque written above, on every wheel
    // whatever the drive type.
    SetAllBrakes(0.0f);
    SetAllMotors(-reverseTorque * footbrake);
  }
}

void AnyCarAI::SetAllBrakes(float torque) {
  for (const auto& w : _wheels)
    if (w) w->brakeTorque = torque;
  for (ExtraWheel& e : _extras)
    if (AIWheelCollider* w = e.collider.get()) w->brakeTorque = torque;
}

void AnyCarAI::SetAllMotors(float torque) {
  for (const auto& w : _wheels)
    if (w) w->motorTorque = torque;
  for (ExtraWheel& e : _extras)
    if (AIWheelCollider* w = e.collider.get()) w->motorTorque = torque;
}

void AnyCarAI::CapSpeed() {
  engine::RigidBody* body = rb.get();
  if (!body || !(currentSpeed > maxSpeed)) return;
  const glm::vec3 v = body->velocity();
  const float speed = glm::length(v);
  // Keeps the direction and shortens the velocity to the limit: a maxSpeed of 180 with a factor of
  // 3.6 gives 50 m/s. currentSpeed dates from the last frame, so the body may have stopped since;
  // the test avoids dividing by zero.
  if (speed > 0.0f) body->SetVelocity(v / speed * (maxSpeed / SpeedFactor()));
}

void AnyCarAI::AddDownForce() {
  engine::RigidBody* body = rb.get();
  if (!body) return;
  // Pushes along the car's own down axis and grows with speed: a downForce of 100 at 30 m/s gives
  // 3000 N.
  body->AddForce(-transform().up() * (downForce * glm::length(body->velocity())));
}

// Each wheel looked at adjusts the one shared currentTorque in turn, so a call can move it by
// several steps. Two slipping wheels and two gripping ones cancel out unless a limit is reached.
// The result takes effect in the next ApplyDrive.
void AnyCarAI::TractionControl() {
  const auto adjust = [this](AIWheelCollider* w) {
    if (!w) return;
    WheelHitAI hit;  // in the air: no slip
    w->GetGroundHit(hit);
    AdjustTorque(hit.forwardSlip);
  };
  switch (carDriveType) {
    case CarDriveTypeAI::FourWheelDrive:
      for (const auto& w : _wheels) adjust(w.get());
      for (ExtraWheel& e : _extras) adjust(e.collider.get());
      break;
    case CarDriveTypeAI::FrontWheelDrive:
      adjust(_wheels[0].get());
      adjust(_wheels[1].get());
      for (ExtraWheel& e : _extras)
        if (e.axel == AxlAI::Front) adjust(e.collider.get());
      break;
    case CarDriveTypeAI::RearWheelDrive:
      adjust(_wheels[2].get());
      adjust(_wheels[3].get());
      for (ExtraWheel& e : _extras)
        if (e.axel == AxlAI::Rear) adjust(e.collider.get());
      break;
  }
}

// Slip at or over slipLimit takes one step off the torque, and less slip gives one back, up to
// motorTorque. With tractionControl at 0 the step is zero, so the torque stays at the full value
// set at start.
void AnyCarAI::AdjustTorque(float forwardSlip) {
  // The torque never goes below nothing: a negative torque would turn the
  // throttle into a brake.
  if (forwardSlip >= slipLimit && currentTorque >= 0.0f)
    currentTorque = std::max(0.0f, currentTorque - kTractionControlStep * tractionControl);
  else
    currentTorque = std::min(motorTorque, currentTorque + kTractionControlStep * tractionControl);
}
