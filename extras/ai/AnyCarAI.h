#pragma once
// The computer-driven car: a rigid body on four wheel colliders (and any
// extra wheels), driven by a simple engine model with automatic gears,
// anti-lock brakes, a speed cap, downforce and traction control. It holds
// the settings of its whole family; at start it adds its driver
// (CarAIInputs), its route tracker (CarAIWaipointTracker) and its crash
// sound (DamageSystemAI), and the moving target the driver steers at.
//
// Move is one drive step, called by the driver every physics step:
//   1. pose the wheel models from their colliders;
//   2. limit the inputs (a negative footbrake is the brake);
//   3. revs within the gear's band of speed, then the automatic gears;
//   4. steer the front wheels halfway to the target angle;
//   5. the heading assist turns the velocity with the heading, while every
//      wheel is on the ground;
//   6. drive, brake (in anti-lock pulses while rolling forward) or reverse;
//   7. speed cap, handbrake, downforce, traction control.
//
// Speeds are in speedType units (km/h or mph) where the settings say so,
// body speeds in m/s; torques in N·m, angles in degrees.
//
// The car needs its four wheel models and collider objects, the three
// sensors and a second child (under which the target is made); the scene
// gives them, and nothing recovers without them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleEmitter.h"
#include "extras/ai/AIWheelCollider.h"
#include "extras/ai/AiTypes.h"
#include "extras/ai/CarAIInputs.h"
#include "extras/ai/CarAIWaipointTracker.h"
#include "extras/ai/WaypointsPath.h"

namespace engine {
class AudioClip;
class Mesh;
}  // namespace engine

class AnyCarAI : public engine::Component {
 public:
  // --- fixed numbers of the model ------------------------------------------------------
  // A car slower than this (m/s) while it should drive gets a push.
  static constexpr float kStuckSpeed = 1.0f;
  // The push: the car's mass times this, times the frame time, newtons.
  static constexpr float kStuckPushFactor = 1000.0f;
  // Rolling forward: faster than this (speed units) within this angle of
  // the nose (degrees).
  static constexpr float kMovingForwardSpeed = 5.0f;
  static constexpr float kMovingForwardAngle = 50.0f;
  // A heading change above this in one step (a wrap, a spin) is not followed.
  static constexpr float kSteerHelperMaxTurn = 10.0f;
  // Each anti-lock pulse holds the brakes this long, then frees them as long.
  static constexpr float kAbsHalfPulse = 0.1f;
  static constexpr float kAbsTimeTolerance = 1e-4f;
  // Traction control moves the torque by this times its strength per wheel
  // and step.
  static constexpr float kTractionControlStep = 10.0f;
  // How fast the revs follow the speed within a gear, per second.
  static constexpr float kGearFactorRate = 5.0f;

  // --- the set-up tool's pages ---------------------------------------------------------
  int toolbarTab = 0;
  std::string currentTab;

  // --- wheels ---------------------------------------------------------------------------------
  std::vector<CarWheelsAI> extraWheels;
  std::vector<CarWheelsColsAI> extraWheelsColList;
  CarWheelsColsAI extraWheelCol;
  engine::Ref<engine::SceneObject> frontLeft, frontRight, backLeft, backRight;
  engine::Ref<engine::SceneObject> frontLeftCol, frontRightCol, backLeftCol, backRightCol;
  float extraWheelRadius = 0.0f;
  // Radii of the four wheels as the set-up tool measured them, m; each
  // collider's radius at start is its own times wheelsRadius.
  float FLRadius = 0.0f, FRRadius = 0.0f, BLRadius = 0.0f, BRRadius = 0.0f;
  float wheelsMass = 20.0f;
  float forcePoint = 0.0f;
  float dumpingRate = 0.025f;
  float suspensionDistance = 0.2f;
  glm::vec3 wheelsPosition{0.0f};
  glm::vec3 wheelsRotation{0.0f};
  float wheelStiffness = 1.0f;
  float suspensionSpring = 70000.0f;
  float suspensionDamper = 3500.0f;
  float targetPosition = 0.5f;
  float wheelsRadius = 1.0f;
  engine::Ref<engine::SceneObject> bodyMesh, extraBodyCol;

  // --- driving -------------------------------------------------------------------------------
  // Last throttle (0..1) and brake (0..1) given to Move.
  float AccelInput = 0.0f;
  float BrakeInput = 0.0f;
  // Read at 1: a factor on the drive torque.
  engine::Curve enginePower;
  float maximumSteerAngle = 0.0f;
  // Share of each heading change turned into the velocity's direction, 0..1.
  float steerHelper = 0.0f;
  float tractionControl = 0.0f;
  float slipLimit = 0.3f;
  CarDriveTypeAI carDriveType = CarDriveTypeAI::FourWheelDrive;
  SpeedTypeAI speedType = SpeedTypeAI::KPH;
  glm::vec3 centerOfMass{0.0f};
  float vehicleMass = 1000.0f;
  float motorTorque = 2500.0f;
  float brakeTorque = 20000.0f;
  float reverseTorque = 500.0f;
  float handbrakeTorque = 10000000.0f;
  float maxSpeed = 200.0f;
  int numberOfGears = 5;
  // Newtons per m/s of speed.
  float downForce = 300.0f;
  bool ABS = true;
  engine::Ref<engine::Transform> frontSensor, rightSensor, leftSensor;

  // --- sounds and exhaust ------------------------------------------------------------------
  bool turboON = false;
  std::shared_ptr<engine::AudioClip> turboAudioClip;
  float turboVolume = 0.5f;
  engine::Ref<engine::SceneObject> exhaustTemplate, exhaustObject, exhaustObj;
  bool exhaustFlame = false;
  engine::Ref<engine::ParticleEmitter> exhaustVisual;
  engine::Ref<engine::AudioSource> exhaustSoundSource;
  std::shared_ptr<engine::AudioClip> exhaustSound;
  float exhaustVolume = 0.0f;

  // --- state -------------------------------------------------------------------------------------
  float oldRotation = 0.0f;  // heading at the last heading-assist step, degrees
  engine::Ref<engine::RigidBody> rb;
  float currentSpeed = 0.0f;   // speedType units, every frame
  float currentTorque = 0.0f;  // N·m, after traction control
  float rpmRange = 1.0f;
  int currentGear = 0;
  float gearFactor = 0.0f;
  bool reverseGearOn = false;
  float RPM = 0.0f;  // 0..1

  // --- body and breakable parts (set-up tool) -------------------------------------
  engine::Ref<engine::SceneObject> objToUnpack;
  std::vector<OptionalMeshesAI> optionalMeshList;
  float demolutionStrenght = 0.0f;
  float demolutionRange = 0.0f;
  std::shared_ptr<engine::Mesh> customMesh;
  engine::Ref<engine::SceneObject> collisionParticles;

  // --- crash sound (read by DamageSystemAI) --------------------------------------
  bool collisionSystem = false;
  std::shared_ptr<engine::AudioClip> collisionSound;
  float collisionVolume = 0.0f;

  // --- the driver ------------------------------------------------------------------------------
  engine::Ref<CarAIInputs> carAIInputs;
  engine::Ref<CarAIWaipointTracker> carAIWaypointTracker;
  BrakeCondition brakeCondition = BrakeCondition::TargetDistance;
  float cautiousSpeedFactor = 0.05f;        // share of top speed at full caution
  float cautiousAngle = 50.0f;              // degrees
  float cautiousDistance = 100.0f;          // m
  float cautiousAngularVelocityFactor = 30.0f;  // degrees per rad/s
  float steerSensitivity = 0.05f;
  float accelSensitivity = 0.04f;
  float brakeSensitivity = 1.0f;
  float lateralWander = 3.0f;  // m
  float lateralWanderSpeed = 0.5f;
  float wanderAmount = 0.1f;
  float accelWanderSpeed = 0.1f;
  bool isDriving = false;
  engine::Ref<engine::Transform> carAItarget;
  engine::Ref<engine::SceneObject> carAItargetObj;
  bool stopWhenTargetReached = false;
  float reachTargetThreshold = 2.0f;
  float sensorsAngle = 0.0f;  // degrees
  float avoidDistance = 10.0f, brakeDistance = 6.0f, reverseDistance = 3.0f;
  bool persuitAiOn = false;
  engine::Ref<engine::SceneObject> persuitTarget;
  float persuitDistance = 0.0f;
  ProgressStyle progressStyle = ProgressStyle::SmoothAlongRoute;
  engine::Ref<WaypointsPath> AIcircuit;
  float lookAheadForTarget = 5.0f;
  float lookAheadForTargetFactor = 0.1f;
  float lookAheadForSpeedOffset = 10.0f;
  float lookAheadForSpeedFactor = 0.2f;
  float pointThreshold = 4.0f;
  engine::Ref<engine::Transform> AItarget;

  // One drive step; see above.
  void Move(float steering, float accel, float footbrake, float handbrake);

  // The speed unit per m/s.
  float SpeedFactor() const { return speedType == SpeedTypeAI::MPH ? kMpsToMph : kMpsToKph; }
  // The collider of one of the four wheels, 0..3 front left, front right,
  // back left, back right; none before start.
  AIWheelCollider* WheelCollider(int index) const;
  // Whether an anti-lock pulse is under way.
  bool AbsPulsing() const { return _absPulseLeft > 0.0f; }

 protected:
  void OnStart() override;
  void OnFrame() override;
  void OnPhysicsStep() override;

 private:
  struct ExtraWheel {
    engine::Ref<AIWheelCollider> collider;
    engine::Ref<engine::Transform> model;
    AxlAI axel = AxlAI::Front;
    TypeAI type = TypeAI::Drive;
  };

  void SetUpWheel(AIWheelCollider& w, float radius, bool forwardStiffnessToo) const;
  void PoseWheelModels();
  void CalculateRevs(float dt);
  void GearChanging();
  void SteerHelper();
  void ApplyDrive(float accel, float footbrake);
  void SetAllBrakes(float torque);
  void SetAllMotors(float torque);
  void CapSpeed();
  void AddDownForce();
  void TractionControl();
  void AdjustTorque(float forwardSlip);

  engine::Ref<AIWheelCollider> _wheels[4];
  engine::Ref<engine::Transform> _models[4];
  std::vector<ExtraWheel> _extras;
  // One anti-lock pulse at a time: seconds left of it (brakes held in the
  // first half, freed in the second).
  float _absPulseLeft = 0.0f;
  bool _absReleasePending = false;
};
