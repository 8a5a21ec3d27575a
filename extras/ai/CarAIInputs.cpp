/*
 * Turns ray hits, the target's pose and the car's speed into steering, throttle and brake, at most
 * one AnyCarAI::Move for each physics step. The sensor methods leave their findings in flags that
 * the same step then reads, so they run before speed and steering are worked out. Speed comes
 * first, from DesiredSpeed, then the sideways offset of the aim point, then the steer angle.
 * Contacts with other drivers act through shared state: GiveWay stores an end time, a speed factor
 * and an offset, and later steps apply them until that time has passed.
 */
#include "extras/ai/CarAIInputs.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Maths.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Contact.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RigidBody.h"
#include "extras/ai/AnyCarAI.h"
#include "extras/ai/CompetitiveDrivingCheck.h"

namespace {

// A forward axis turned about an up axis, degrees.
glm::vec3 Slanted(const engine::Transform& sensor, float degrees) {
  // A positive angle turns towards the sensor's right: with up (0,1,0) and forward (0,0,1), 90
  // degrees gives (1,0,0). The right sensor therefore passes sensorsAngle and the left one its
  // negative, so both rays fan outwards.
  return glm::angleAxis(degrees * engine::kDeg2Rad, sensor.up()) * sensor.forward();
}

}  // namespace

void CarAIInputs::Init(engine::Transform* front, engine::Transform* right, engine::Transform* left) {
  frontSensor = front;
  rightSensor = right;
  leftSensor = left;
}

void CarAIInputs::SetTarget(engine::Transform* target) {
  // Does nothing while carAIReference is empty, and OnStart is what fills it. Setting isDriving
  // also restarts a car that stopped on reaching its last target.
  if (AnyCarAI* car = carAIReference.get()) {
    car->carAItarget = target;
    car->isDriving = true;
  }
}

void CarAIInputs::OnStart() {
  carAIReference = GetComponent<AnyCarAI>();
  if (AnyCarAI* car = carAIReference.get()) persuitAiOn = car->persuitAiOn;
  // Both noise lookups in the physics step use this seed, so cars with different seeds do not
  // wander in unison.
  randomValue = engine::Random::Global().Value() * kRandomSeedScale;
}

bool CarAIInputs::Cast(const glm::vec3& origin, const glm::vec3& direction, float distance, engine::RaycastHit& hit,
                       bool& counts) const {
  counts = false;
  // The result and counts answer different questions: the result is true for any hit, counts only
  // for one that is an obstacle. AvoidanceSensors needs both, while the brake and reverse sensors
  // act only when both are true.
  if (!engine::PhysicsWorld::Get().Raycast(origin, direction, distance, hit)) return false;
  const engine::SceneObject* other = hit.sceneObject.get();
  counts = other && !other->GetComponent<CompetitiveDrivingCheck>() && !other->CompareTag("Terrain");
  return true;
}

// --- sensors -----------------------------------------------------------------------------

void CarAIInputs::ReverseSensors() {
  // Cleared before the early return, so a car without its sensors never reports something to back
  // away from.
  reverseGearOn = false;
  const AnyCarAI* car = carAIReference.get();
  if (!car || !frontSensor || !rightSensor || !leftSensor) return;
  const glm::vec3 ahead = frontSensor->forward();
  engine::RaycastHit hit;
  bool counts = false;
  if (Cast(rightSensor->position(), ahead, car->reverseDistance, hit, counts) && counts) reverseGearOn = true;
  if (Cast(leftSensor->position(), ahead, car->reverseDistance, hit, counts) && counts) reverseGearOn = true;
}

void CarAIInputs::BrakeSensors() {
  isBraking = false;
  const AnyCarAI* car = carAIReference.get();
  if (!car || !frontSensor || !rightSensor || !leftSensor) return;
  const glm::vec3 ahead = frontSensor->forward();
  engine::RaycastHit hit;
  bool counts = false;
  if (Cast(rightSensor->position(), ahead, car->brakeDistance, hit, counts) && counts) isBraking = true;
  if (Cast(leftSensor->position(), ahead, car->brakeDistance, hit, counts) && counts) isBraking = true;
}

void CarAIInputs::AvoidanceSensors() {
  avoidingObstacle = false;
  // Each step judges the road ahead afresh: a share kept from earlier steps
  // would grow with every step an obstacle stays in view.
  avoidObstacleMultiplier = 0.0f;
  const AnyCarAI* car = carAIReference.get();
  if (!car || !frontSensor || !rightSensor || !leftSensor) return;
  const glm::vec3 ahead = frontSensor->forward();
  const float reach = car->avoidDistance;
  engine::RaycastHit hit;
  bool counts = false;

  // Right: an obstacle there steers left, one seen only by the slanted ray
  // half as hard.
  if (Cast(rightSensor->position(), ahead, reach, hit, counts)) {
    // A straight ray that hits something that does not count, such as terrain, still ends up here,
    // so the slanted ray is not cast and this side adds nothing.
    if (counts) {
      avoidingObstacle = true;
      avoidObstacleMultiplier -= 1.0f;
    }
  } else if (Cast(rightSensor->position(), Slanted(*rightSensor, car->sensorsAngle), reach, hit, counts) && counts) {
    avoidingObstacle = true;
    avoidObstacleMultiplier -= 0.5f;
  }

  // Left: an obstacle there steers right.
  if (Cast(leftSensor->position(), ahead, reach, hit, counts)) {
    if (counts) {
      avoidingObstacle = true;
      avoidObstacleMultiplier += 1.0f;
    }
  } else if (Cast(leftSensor->position(), Slanted(*leftSensor, -car->sensorsAngle), reach, hit, counts) && counts) {
    // The two sides add up: a straight hit on the right and a slanted one on the left give -1 +
    // 0.5 = -0.5, half a turn to the left.
    avoidingObstacle = true;
    avoidObstacleMultiplier += 0.5f;
  }

  // Straight ahead, between the two, or seen by both alike: away from the
  // side the obstacle's face turns to.
  if (avoidObstacleMultiplier == 0.0f &&
      Cast(frontSensor->position(), frontSensor->forward(), reach, hit, counts) && counts) {
    avoidingObstacle = true;
    avoidObstacleMultiplier = hit.normal.x < 0.0f ? -1.0f : 1.0f;
  }
}

void CarAIInputs::PursuitSensors() {
  const AnyCarAI* car = carAIReference.get();
  if (!car || !car->persuitTarget || !frontSensor || !rightSensor || !leftSensor) return;
  const engine::MeshCollider* prey = car->persuitTarget->GetComponentInChildren<engine::MeshCollider>();
  if (!prey) return;
  const float reach = car->persuitDistance;
  const glm::vec3 ahead = frontSensor->forward();
  engine::RaycastHit hit;
  const auto sees = [&](const glm::vec3& origin, const glm::vec3& direction) {
    // The hit must be the very mesh collider found under the pursued object; a hit on another of
    // its colliders does not count as seeing it.
    return engine::PhysicsWorld::Get().Raycast(origin, direction, reach, hit) && hit.collider.get() == prey;
  };
  // The rays only ever raise the flag. It is lowered in OnPhysicsStep and by the route tracker
  // once the car's own pursuit setting is off.
  if (sees(rightSensor->position(), ahead)) persuitAiOn = true;
  if (sees(rightSensor->position(), Slanted(*rightSensor, car->sensorsAngle))) persuitAiOn = true;
  if (sees(leftSensor->position(), ahead)) persuitAiOn = true;
  if (sees(leftSensor->position(), Slanted(*leftSensor, -car->sensorsAngle))) persuitAiOn = true;
  if (sees(frontSensor->position(), frontSensor->forward())) persuitAiOn = true;
}

// --- the drive ---------------------------------------------------------------------------

float CarAIInputs::DesiredSpeed(const AnyCarAI& car, const glm::vec3& referenceDirection) const {
  const engine::RigidBody* body = car.rb.get();
  const engine::Transform* target = car.carAItarget.get();
  // Spin is turned into degrees so that it can share cautiousAngle with the corner: 0.5 rad/s
  // times 30 is 15 degrees, which against an angle of 50 is a caution of 0.3.
  const float spin = body ? glm::length(body->angularVelocity()) * car.cautiousAngularVelocityFactor : 0.0f;
  float caution = 0.0f;
  switch (car.brakeCondition) {
    case BrakeCondition::NeverBrake:
      return car.maxSpeed;
    case BrakeCondition::TargetDirectionDifference: {
      // The route tracker turns the target to the route's direction further ahead, so this angle
      // grows before the car reaches the bend.
      const float corner = target ? engine::Angle(target->forward(), referenceDirection) : 0.0f;
      caution = car.cautiousAngle == 0.0f ? 0.0f : engine::Clamp01(std::max(spin, corner) / car.cautiousAngle);
      break;
    }
    case BrakeCondition::TargetDistance: {
      const float distance = target ? glm::distance(target->position(), car.transform().position()) : 0.0f;
      // Runs from 0 at cautiousDistance or beyond to 1 at the target: 25 m away with a distance of
      // 100 gives (25 - 100) / -100 = 0.75.
      const float near = car.cautiousDistance == 0.0f
                             ? 0.0f
                             : engine::Clamp01((distance - car.cautiousDistance) / (0.0f - car.cautiousDistance));
      // Without a caution angle the spin gives no caution rather than a
      // division by zero.
      const float spinning = car.cautiousAngle == 0.0f ? 0.0f : engine::Clamp01(spin / car.cautiousAngle);
      caution = engine::Clamp01(std::max(spinning, near));
      break;
    }
  }
  // Caution is already within 0..1 here, so the result stays between the two speeds. With a top
  // speed of 200, a factor of 0.05 and a caution of 0.75 it is 200 - 190 * 0.75 = 57.5.
  return engine::LerpUnclamped(car.maxSpeed, car.maxSpeed * car.cautiousSpeedFactor, caution);
}

void CarAIInputs::OnPhysicsStep() {
  AnyCarAI* car = carAIReference.get();
  if (!car) return;
  const bool pursuing = car->persuitAiOn && car->persuitTarget;
  engine::Transform* target = car->carAItarget.get();

  if (!target || !car->isDriving) {
    // With nothing to drive at, the car is held by full footbrake and handbrake. If it has an
    // object to pursue, this step only looks for it and makes no Move.
    if (pursuing)
      PursuitSensors();
    else
      car->Move(0.0f, 0.0f, -1.0f, 1.0f);
    return;
  }
  if (pursuing) PursuitSensors();
  // PursuitSensors cannot lower its own flag, so a sighting would outlast the pursuit without
  // this.
  if (!car->persuitAiOn) persuitAiOn = false;

  ReverseSensors();
  if (!reverseGearOn) {
    AvoidanceSensors();
    BrakeSensors();
  }

  engine::RigidBody* body = car->rb.get();
  const glm::vec3 velocity = body ? body->velocity() : glm::vec3(0.0f);
  glm::vec3 reference = car->transform().forward();
  // Near standstill the velocity's direction means little, and a zero velocity has none, so the
  // nose stands in until the speed in m/s passes a tenth of the maxSpeed number, 20 for 200.
  if (glm::length(velocity) > car->maxSpeed * 0.1f) reference = velocity;

  float desired = DesiredSpeed(*car, reference);

  const float now = engine::Time::time();
  glm::vec3 offset;
  // avoidOtherCarTime is the moment giving way ends. It starts at 0, so the slowdown, also 0 at
  // first, is not applied before a contact has set it.
  if (now < avoidOtherCarTime) {
    desired *= avoidOtherCarSlowdown;
    offset = target->right() * avoidPathOffset;
  } else {
    // Noise of 0..1 is spread to -1..1 and scaled to metres: 0.75 with a lateralWander of 3 moves
    // the aim point 1.5 m to the target's right.
    offset = target->right() * ((engine::PerlinNoise(now * car->lateralWanderSpeed, randomValue) * 2.0f - 1.0f) *
                                car->lateralWander);
  }

  // The sensitivity sets how large a speed gap gives full pedal. At 0.04, being 10 too slow gives
  // 0.4 throttle; at 1, being 22.5 too fast is cut to -1, full brake.
  const float sensitivity = desired < car->currentSpeed ? car->brakeSensitivity : car->accelSensitivity;
  float accel = engine::Clamp((desired - car->currentSpeed) * sensitivity, -1.0f, 1.0f);
  // The wander trims the throttle by up to wanderAmount, never cuts it down
  // to wanderAmount.
  accel *= (1.0f - car->wanderAmount) + engine::PerlinNoise(now * car->accelWanderSpeed, randomValue) * car->wanderAmount;

  const glm::vec3 local = car->transform().InverseTransformPoint(target->position() + offset);
  if (avoidingObstacle) {
    // Sensitivity still applies below: with a maximum of 30 degrees and 0.05, a share of -0.5
    // gives -15 and a steer of -0.75, while a share of -1 reaches the limit.
    targetAngle = car->maximumSteerAngle * avoidObstacleMultiplier;
  } else if (car->persuitAiOn) {
    if (const engine::SceneObject* prey = car->persuitTarget.get()) {
      const glm::vec3 p = car->transform().InverseTransformPoint(prey->transform().position());
      // The sideways part of the direction scales the steering: an object 3 m to the right and 4 m
      // ahead gives 3 / 5 of maximumSteerAngle.
      const float distance = glm::length(p);
      // On top of the pursued object there is no side to steer to.
      targetAngle = distance > 0.0f ? p.x / distance * car->maximumSteerAngle : 0.0f;
    }
  } else {
    // The bearing in the car's own space, positive to the right. At a steerSensitivity of 0.05, 20
    // degrees is already full steer.
    targetAngle = std::atan2(local.x, local.z) * engine::kRad2Deg;
  }
  float steer = engine::Clamp(targetAngle * car->steerSensitivity, -1.0f, 1.0f);
  if (car->currentSpeed < 0.0f) steer = -steer;

  // In normal driving the same signed value goes in as throttle and footbrake, and Move takes the
  // half it needs: 0.4 is throttle, -0.4 is brake.
  if (isBraking)
    car->Move(steer, 0.0f, -1.0f, 0.0f);
  else if (reverseGearOn)
    car->Move(-steer, -1.0f, -1.0f, 0.0f);
  else
    car->Move(steer, accel, accel, 0.0f);

  // The distance is to the shifted aim point, so wander counts in it. The stop takes effect in the
  // next step, which finds isDriving off.
  if (car->stopWhenTargetReached && glm::length(local) < car->reachTargetThreshold) car->isDriving = false;
}

// --- other computer-driven cars -----------------------------------------------------

void CarAIInputs::OnContactEnter(const engine::Contact& contact) { GiveWay(contact); }
// Each step in contact renews the end time, so giving way lasts a full kGiveWaySeconds after the
// last touch.
void CarAIInputs::OnContactStay(const engine::Contact& contact) { GiveWay(contact); }

void CarAIInputs::GiveWay(const engine::Contact& contact) {
  const engine::RigidBody* other = contact.rigidBody;
  // Walls, props and cars without this driver do not make the car give way.
  if (!other || !other->GetComponent<CarAIInputs>()) return;
  const AnyCarAI* car = carAIReference.get();
  avoidOtherCarTime = engine::Time::time() + kGiveWaySeconds;
  const glm::vec3 toOther = other->transform().position() - transform().position();
  avoidOtherCarSlowdown = engine::Angle(transform().forward(), toOther) < kAheadAngle ? kGiveWaySlowdown : 1.0f;
  const glm::vec3 local = transform().InverseTransformPoint(other->transform().position());
  const float bearing = std::atan2(local.x, local.z);
  // A car to the right has a positive bearing and gives a negative offset, which moves the aim
  // point to the target's left: -3 m for a lateralWander of 3.
  avoidPathOffset = (car ? car->lateralWander : 0.0f) * -engine::Sign(bearing);
}
