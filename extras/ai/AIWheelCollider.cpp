/*
 * Runs a Wheel on a child hub from plain public settings. The hub is made on creation, the wheels
 * sharing the body are counted at start, and each physics step writes the settings before the
 * contact, strut, tyre and spin are worked out in that order. The read-back methods report the
 * Wheel's current state, and fall back to neutral answers when there is no Wheel.
 */
#include "extras/ai/AIWheelCollider.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Maths.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "vehicle/common/KelvMath.h"
#include "vehicle/physics/FrictionModel.h"

using Pandrel::Vexa::Physics::FrictionModel;
using Pandrel::Vexa::Physics::Wheel;

void AIWheelCollider::OnCreate() {
  // A copied wheel collider arrives with its copied hub.
  if (_wheel) return;
  engine::SceneObject& hub = engine::CreateObject("Hub", &transform());
  hub.SetLayer(sceneObject().layer());
  hub.transform().SetLocalPosition(center);
  _wheel = &hub.AddComponent<Wheel>();
}

void AIWheelCollider::OnStart() {
  if (Wheel* w = _wheel.get(); w && w->Rigidbody()) {
    std::vector<AIWheelCollider*> all;
    w->Rigidbody()->sceneObject().GetComponentsInChildren<AIWheelCollider>(all, true);
    // At least 1, because OnPhysicsStep divides the body's weight by it.
    _wheelsOnBody = std::max(1, static_cast<int>(all.size()));
  }
}

void AIWheelCollider::OnPhysicsStep() {
  Wheel* w = _wheel.get();
  if (!w) return;
  const float dt = engine::Time::delta();

  engine::Transform& hub = w->transform();
  if (hub.localPosition() != center) hub.SetLocalPosition(center);
  w->SetRadius(radius);
  // Uses the radius read back from the Wheel, so SetRadius has to come first. 20 kg at 0.35 m
  // gives 1.225 kg·m².
  w->SetInertia(0.5f * mass * w->Radius() * w->Radius());
  w->SetSuspensionTravel(suspensionDistance);
  w->SetSuspensionSpring(spring);
  w->SetSuspensionBump(damper);
  w->SetSuspensionRebound(damper);
  w->FrictionModel().SetMu(FrictionModel::kDefaultD * sidewaysStiffness);
  w->SetLayerMask(layerMask);
  w->SetSteerAngle(steerAngle);
  w->SetDriveTorque(motorTorque);
  // The drag rides on the brake torque: at 0.25 and 40 rad/s it adds 10 N·m even with the brake
  // released.
  w->SetBrakeTorque(brakeTorque + wheelDampingRate * std::abs(w->AngularVelocity()));
  if (engine::RigidBody* body = w->Rigidbody()) {
    // The strut pushes spring x compression plus this: at the target share of
    // the travel it carries the wheel's share of the weight.
    const float share = body->mass() * glm::length(engine::PhysicsWorld::Get().gravity()) / static_cast<float>(_wheelsOnBody);
    // Negative when the spring alone would carry more than the share. For 1000 kg on four wheels
    // at 9.81 m/s² the share is 2452.5 N; a 35000 N/m spring at half of 0.2 m gives 3500 N, so the
    // preload is -1047.5 N.
    w->SetAntiRollBarForce(share - w->SuspensionSpring() * targetPosition * w->SuspensionTravel());
  }

  w->Collision();
  w->AddSuspensionForce(dt);
  // A 0.02 s step gives h = 0.002 s for the tyre, while the body receives the tyre's force once,
  // over the full dt.
  const float h = dt / static_cast<float>(kSubsteps);
  for (int i = 0; i < kSubsteps; ++i) w->AddFrictionForce(h);
  w->ApplyFrictionForce(dt);
  // Wrapped, so that hours of driving never eat the float's digits.
  _spinAngle = engine::Repeat(_spinAngle + w->AngularVelocity() * dt, 2.0f * engine::kPi);
}

bool AIWheelCollider::isGrounded() const {
  const Wheel* w = _wheel.get();
  return w && w->Grounded();
}

bool AIWheelCollider::GetGroundHit(WheelHitAI& hit) const {
  const Wheel* w = _wheel.get();
  if (!w || !w->Grounded()) return false;
  hit.point = w->HitInfo().point;
  hit.normal = w->GroundNormal();
  hit.forwardSlip = w->SlipRatio();
  hit.sidewaysSlip = w->SlipAngle();
  hit.force = w->Load();
  hit.collider = w->Collider();
  return true;
}

void AIWheelCollider::GetWorldPose(glm::vec3& position, glm::quat& rotation) const {
  const Wheel* w = _wheel.get();
  if (!w) {
    position = transform().position();
    rotation = transform().rotation();
    return;
  }
  position = w->Center();
  // The Wheel's own spin angle moves only with a model of its own; this
  // collider keeps the spin.
  rotation = w->Rotation() * glm::angleAxis(_spinAngle, glm::vec3(1.0f, 0.0f, 0.0f));
}

float AIWheelCollider::rpm() const {
  const Wheel* w = _wheel.get();
  return w ? w->AngularVelocity() * Pandrel::Common::KelvMath::RPSToRPM : 0.0f;
}
