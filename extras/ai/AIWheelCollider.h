#pragma once
// A physics wheel for the computer-driven cars: the settings a car model
// gives each of its wheels (mass, radius, suspension travel, spring, damper
// and rest position, grip, motor and brake torque, steer angle) over the
// game's own wheel (vehicle/physics/Wheel.h), which casts for the ground,
// carries the car on its strut, runs the tyre model and spins.
//
// The wheel collider sits on an object of its own below the car body. The
// Wheel sits on a child of that object, the hub, placed at `center`: the top
// of the strut, from which the wheel centre hangs by up to
// suspensionDistance. Every physics step the collider
//   1. hands its settings and the torques last written to the Wheel;
//   2. casts for the ground and pushes the body with the strut;
//   3. runs the tyre and the spin in kSubsteps sub-steps and hands the
//      tyre's force to the body;
// and the car reads back the contact, the forward slip and the pose.
//
// What the Wheel makes of the settings:
//   * mass: the spin inertia of a solid disc, m r² / 2;
//   * targetPosition: the share of the travel at which the strut rests under
//     its wheel's share of the body's weight; the spring is preloaded so
//     that it balances that share there;
//   * damper: the same damping in bump and rebound;
//   * sidewaysStiffness scales the tyre's grip. The tyre model has one grip
//     for both directions, so forwardStiffness is held but changes nothing;
//   * wheelDampingRate: a drag on the spin, N·m per rad/s of spin;
//   * forceAppPointDistance is held; the Wheel pushes at the contact, where
//     a distance of 0 puts the force.
//
// Units: metres, kilograms, newtons, seconds; torques in N·m, the steer
// angle in degrees (positive to the right), spin in rad/s.

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "vehicle/physics/Wheel.h"

namespace engine {
class Collider;
}

// What the wheel stands on, read back by the car.
struct WheelHitAI {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  // Tread speed over ground speed along the rolling direction: positive
  // while the wheel spins faster than the car rolls (wheelspin), negative
  // while it is braked harder than it rolls.
  float forwardSlip = 0.0f;
  // Slip angle, radians.
  float sidewaysSlip = 0.0f;
  // The strut's push, N.
  float force = 0.0f;
  engine::Collider* collider = nullptr;
};

class AIWheelCollider : public engine::Component {
 public:
  // --- defaults: a small car's wheel before its car sets it up ---------------------
  static constexpr float kDefaultMass = 20.0f;
  // A 0.7 m tyre.
  static constexpr float kDefaultRadius = 0.35f;
  static constexpr float kDefaultWheelDampingRate = 0.25f;
  static constexpr float kDefaultSuspensionDistance = 0.2f;
  // 35 kN/m and 4.5 kN·s/m: about 1.9 Hz, a little under half of critical
  // damping, for a quarter car of 250 kg.
  static constexpr float kDefaultSpring = 35000.0f;
  static constexpr float kDefaultDamper = 4500.0f;
  static constexpr float kDefaultTargetPosition = 0.5f;
  static constexpr float kDefaultStiffness = 1.0f;
  // Ten tyre sub-steps per 0.02 s physics step, as the player's cars take:
  // a tyre's grip against a light wheel's spin is too stiff for one step of
  // 20 ms.
  static constexpr int kSubsteps = 10;

  // --- settings, written by the car ----------------------------------------------------
  float mass = kDefaultMass;
  float radius = kDefaultRadius;
  float wheelDampingRate = kDefaultWheelDampingRate;
  float suspensionDistance = kDefaultSuspensionDistance;
  float forceAppPointDistance = 0.0f;
  // The top of the strut in the collider object's frame.
  glm::vec3 center{0.0f};
  float spring = kDefaultSpring;
  float damper = kDefaultDamper;
  float targetPosition = kDefaultTargetPosition;
  float forwardStiffness = kDefaultStiffness;
  float sidewaysStiffness = kDefaultStiffness;
  // What the ground cast sees; a car keeps its own body's layer out of it.
  std::int32_t layerMask = Pandrel::Vexa::Physics::Wheel::kDefaultLayerMask;

  // --- inputs, written by the car every physics step --------------------------------
  float steerAngle = 0.0f;
  float motorTorque = 0.0f;
  float brakeTorque = 0.0f;

  // --- read back ---------------------------------------------------------------------------
  bool isGrounded() const;
  // False, and hit left alone, while the wheel is in the air.
  bool GetGroundHit(WheelHitAI& hit) const;
  // The wheel's centre and its rotation with steer and spin.
  void GetWorldPose(glm::vec3& position, glm::quat& rotation) const;
  // Spin, revolutions per minute.
  float rpm() const;
  Pandrel::Vexa::Physics::Wheel* wheel() const { return _wheel.get(); }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnPhysicsStep() override;

 private:
  engine::Ref<Pandrel::Vexa::Physics::Wheel> _wheel;
  // Wheels that share the body's weight, counted at start.
  int _wheelsOnBody = 1;
  float _spinAngle = 0.0f;  // radians, 0 .. 2 pi
};
