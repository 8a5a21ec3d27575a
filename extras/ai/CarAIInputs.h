#pragma once
// The driver of a computer-driven car: every physics step it looks ahead
// with its ray sensors, chooses a speed for the target ahead, wanders a
// little across the road, steers at the target (or past an obstacle, or at
// a pursued object) and drives the car through AnyCarAI::Move.
//
// The sensors cast from the left and right sensors along the front sensor's
// forward axis (and slanted by the car's sensorsAngle), and from the front
// sensor. A hit counts when its collider's object is neither another
// computer-driven car (CompetitiveDrivingCheck) nor tagged "Terrain":
//   * reverse sensors, reverseDistance long: back away;
//   * brake sensors, brakeDistance long: brake;
//   * avoidance sensors, avoidDistance long: steer away, right sensor to the
//     left, left sensor to the right (half as hard for what only the
//     slanted rays see), the front sensor by the side the obstacle faces.
//     The steer share starts from nothing at each step.
// The brake and avoidance sensors run only in a step in which the reverse
// sensors saw nothing; otherwise they keep their last findings.
//
// Touching another computer-driven car makes it give way for a second: slow
// to half speed when the other is ahead and keep to the side away from it.

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {
struct RaycastHit;
}

class AnyCarAI;

class CarAIInputs : public engine::Component {
 public:
  // How long a touch with another computer-driven car makes it give way, s.
  static constexpr float kGiveWaySeconds = 1.0f;
  // Its speed factor while the other car is ahead.
  static constexpr float kGiveWaySlowdown = 0.5f;
  // Ahead means within this angle of the nose, degrees.
  static constexpr float kAheadAngle = 90.0f;
  // The noise seed is a random number in 0..1 times this.
  static constexpr float kRandomSeedScale = 100.0f;

  engine::Ref<AnyCarAI> carAIReference;
  engine::Ref<engine::Transform> frontSensor, rightSensor, leftSensor;
  float randomValue = 0.0f;
  float avoidOtherCarTime = 0.0f;
  float avoidOtherCarSlowdown = 0.0f;
  float avoidPathOffset = 0.0f;
  bool reverseGearOn = false;
  bool persuitAiOn = false;
  bool avoidingObstacle = false;
  bool isBraking = false;
  // Steer share past an obstacle: -1 full left .. 1 full right.
  float avoidObstacleMultiplier = 0.0f;
  float targetAngle = 0.0f;  // degrees

  // The car drives at target from now on.
  void SetTarget(engine::Transform* target);
  void Init(engine::Transform* front, engine::Transform* right, engine::Transform* left);

  // The sensor groups; the physics step runs them.
  void ReverseSensors();
  void BrakeSensors();
  void AvoidanceSensors();
  void PursuitSensors();

  void OnContactEnter(const engine::Contact& contact) override;
  void OnContactStay(const engine::Contact& contact) override;

 protected:
  void OnStart() override;
  void OnPhysicsStep() override;

 private:
  float DesiredSpeed(const AnyCarAI& car, const glm::vec3& referenceDirection) const;
  // A ray that finds a counting obstacle.
  bool Cast(const glm::vec3& origin, const glm::vec3& direction, float distance, engine::RaycastHit& hit,
            bool& counts) const;
  void GiveWay(const engine::Contact& contact);
};
