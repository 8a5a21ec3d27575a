#pragma once
// One wheel of a car: ground contact, suspension, tyre and spin.
//
// The wheel sits on a scene object of its own below the car body. That
// object's position is the top of the suspension (the anchor) and its up axis
// the suspension's axis; both move with the body. Each physics step the car
// controller has every wheel
//   1. cast for the ground below the anchor (a ray, a sphere or a swept
//      cylinder), turn the distance into suspension compression, and push the
//      body with spring + damper at the contact (Collision, AddSuspensionForce);
//   2. in each drivetrain sub-step, compute slip, the tyre forces, and advance
//      the spin under drive, brake and tyre torque (AddFrictionForce), then
//      hand the step's tyre force to the body (ApplyFrictionForce);
//   3. pose its visual model (UpdateModel).
// The wheel keeps no clock: the controller passes each step the time it
// covers, the physics step or the drivetrain sub-step.
//
// Units: metres, newtons, kilograms, seconds; spin in rad/s, slip angle in
// radians, steer, toe and camber in degrees.

#include <cstdint>
#include <span>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/RaycastHit.h"
#include "vehicle/physics/CylinderCaster.h"
#include "vehicle/physics/FrictionModel.h"

namespace engine {
class Collider;
class PhysicsWorld;
class RigidBody;
}  // namespace engine

namespace Pandrel::Vexa::Physics {

enum class WheelCollisionType : std::int32_t { Ray = 0, Sphere = 1, Cylinder = 2 };
// How the slip denominator is taken: the forward speed alone, or the whole
// contact speed (the original formulation).
enum class WheelSlipMethod : std::int32_t { Normal = 0, Original = 1 };

class Wheel : public engine::Component {
 public:
  // Segments of one circle in the debug drawing.
  static constexpr int GizmosSmoothness = 16;

  // --- defaults: a small road-car wheel ---------------------------------------
  static constexpr WheelCollisionType kDefaultCollisionType = WheelCollisionType::Ray;
  // Every layer but layer 2, where the car bodies themselves live, so a wheel
  // never finds its own car.
  static constexpr std::int32_t kDefaultLayerMask = -5;
  static constexpr engine::TriggerPolicy kDefaultQueryTriggerInteraction = engine::TriggerPolicy::Ignore;
  static constexpr WheelSlipMethod kDefaultSlipMethod = WheelSlipMethod::Normal;
  // A 0.6 m tyre, 0.2 m wide.
  static constexpr float kDefaultRadius = 0.3f;
  static constexpr float kDefaultWidth = 0.2f;
  // Wheel, tyre, hub and brake disc about the axle, kg·m².
  static constexpr float kDefaultInertia = 1.0f;
  // Below 10 m/s the slip is measured against 10 m/s: at walking pace the
  // true ratio swings wildly with tiny speed errors.
  static constexpr float kDefaultMinDenominator = 10.0f;
  static constexpr bool kDefaultClampFrictionTorque = false;
  static constexpr int kDefaultCylinderResolution = 16;
  // 40 kN/m and 2 kN·s/m both ways: a sensible quarter car of about 350 kg
  // before the car's set-up derives its own rates.
  static constexpr float kDefaultSuspensionSpring = 40000.0f;
  static constexpr float kDefaultSuspensionBump = 2000.0f;
  static constexpr float kDefaultSuspensionRebound = 2000.0f;
  static constexpr float kDefaultSuspensionTravel = 0.125f;
  static constexpr bool kDefaultEnableFrictionCircle = true;
  // Rolling resistance of a car tyre on asphalt.
  static constexpr float kDefaultRollingResistanceCoef = 0.015f;

  // --- limits of the property writes ----------------------------------------------
  static constexpr float kMinRadius = 0.001f;
  static constexpr float kMinInertia = 0.001f;
  static constexpr float kMinWidth = 0.001f;
  static constexpr int kMinCylinderResolution = 8;
  static constexpr float kMinSuspensionTravel = 0.001f;
  static constexpr float kMaxCamberAngle = 45.0f;
  static constexpr float kMaxToeAngle = 45.0f;
  // The slip divides by at least this: a minimum written as 0 would give NaN
  // forces at standstill.
  static constexpr float kMinMinDenominator = 0.001f;

  Wheel() = default;

  // --- tuning ------------------------------------------------------------------------
  WheelCollisionType CollisionType() const { return _collisionType; }
  void SetCollisionType(WheelCollisionType type) { _collisionType = type; }
  std::int32_t LayerMask() const { return _layerMask; }
  void SetLayerMask(std::int32_t mask) { _layerMask = mask; }
  engine::TriggerPolicy QueryTriggerInteraction() const { return _queryTriggerInteraction; }
  void SetQueryTriggerInteraction(engine::TriggerPolicy policy) { _queryTriggerInteraction = policy; }
  WheelSlipMethod SlipMethod() const { return _slipMethod; }
  void SetSlipMethod(WheelSlipMethod method) { _slipMethod = method; }
  float Radius() const { return _radius; }
  void SetRadius(float metres);
  float Inertia() const { return _inertia; }
  void SetInertia(float kgm2);
  float MinDenominator() const { return _minDenominator; }
  void SetMinDenominator(float metresPerSecond);
  bool ClampFrictionTorque() const { return _clampFrictionTorque; }
  void SetClampFrictionTorque(bool on) { _clampFrictionTorque = on; }
  float Width() const { return _width; }
  void SetWidth(float metres);
  int CylinderResolution() const { return _cylinderResolution; }
  void SetCylinderResolution(int sides);
  float SuspensionSpring() const { return _suspensionSpring; }
  void SetSuspensionSpring(float newtonsPerMetre);
  float SuspensionBump() const { return _suspensionBump; }
  void SetSuspensionBump(float newtonSecondsPerMetre);
  float SuspensionRebound() const { return _suspensionRebound; }
  void SetSuspensionRebound(float newtonSecondsPerMetre);
  float SuspensionTravel() const { return _suspensionTravel; }
  void SetSuspensionTravel(float metres);
  float CamberAngle() const { return _camberAngle; }
  void SetCamberAngle(float degrees);
  float ToeAngle() const { return _toeAngle; }
  void SetToeAngle(float degrees);
  Physics::FrictionModel& FrictionModel() { return _frictionModel; }
  const Physics::FrictionModel& FrictionModel() const { return _frictionModel; }
  void SetFrictionModel(const Physics::FrictionModel& model) { _frictionModel = model; }
  bool EnableFrictionCircle() const { return _enableFrictionCircle; }
  void SetEnableFrictionCircle(bool on) { _enableFrictionCircle = on; }
  float RollingResistanceCoef() const { return _rollingResistanceCoef; }
  void SetRollingResistanceCoef(float coef);
  // Added to the measured ground distance: positive lowers the wheel as if
  // the ground were that much deeper (road bumps).
  float GroundOffset() const { return _groundOffset; }
  void SetGroundOffset(float metres) { _groundOffset = metres; }
  engine::Transform* Model() const { return _model.get(); }
  void SetModel(engine::Transform* model) { _model = model; }

  // --- written by the car ---------------------------------------------------------------
  float SteerAngle() const { return _steerAngle; }
  void SetSteerAngle(float degrees) { _steerAngle = degrees; }
  float DriveTorque() const { return _driveTorque; }
  void SetDriveTorque(float nm) { _driveTorque = nm; }
  float BrakeTorque() const { return _brakeTorque; }
  void SetBrakeTorque(float nm);
  float AntiRollBarForce() const { return _antiRollBarForce; }
  void SetAntiRollBarForce(float n) { _antiRollBarForce = n; }

  // --- state ----------------------------------------------------------------------------
  bool Grounded() const { return _grounded; }
  float SuspensionLength() const { return _suspensionTravel - _suspensionCompression; }
  float SuspensionCompression() const { return _suspensionCompression; }
  // Compression as a share of travel (above 1 when bottomed out).
  float SuspensionCompressionRate() const { return _suspensionCompression / _suspensionTravel; }
  float AngularVelocity() const { return _angularVelocity; }
  float RPM() const;
  float SlipRatio() const { return _slipRatio; }
  float SlipAngle() const { return _slipAngle; }
  const glm::vec3& LongitudinalDirection() const { return _longitudinalDirection; }
  const glm::vec3& LateralDirection() const { return _lateralDirection; }
  float LongitudinalVelocity() const { return _longitudinalVelocity; }
  float LateralVelocity() const { return _lateralVelocity; }
  // The collider under the wheel; meaningful while Grounded.
  engine::Collider* Collider() const { return _hitInfo.collider.get(); }
  const engine::RaycastHit& HitInfo() const { return _hitInfo; }
  float Load() const { return _load; }
  // Normal of the ground under the wheel; meaningful while Grounded.
  glm::vec3 GroundNormal() const { return _hitInfo.normal; }
  const glm::vec3& ContactPosition() const { return _contactPosition; }
  engine::RigidBody* Rigidbody() const { return _rigidbody.get(); }
  // Wheel centre: the anchor moved down the suspension axis by the current
  // suspension length.
  glm::vec3 Center() const;
  // Model rotation: steer and toe about up, camber about forward, spin about
  // the axle.
  glm::quat Rotation() const;
  // Accumulated spin angle of the model, radians in [0, 2 pi).
  float AngleInRadian() const { return _angleInRadian; }
  CylinderCaster* GetCylinderCaster() const { return _cylinderCaster.get(); }

  // --- the steps the car controller drives ----------------------------------------------
  // stepTime is the physics step (s), deltaTime one drivetrain sub-step (s).
  void Collision();
  // The spring and damper force of this physics step, and the tyre's load;
  // the damper's speed is the compression's change over stepTime.
  void AddSuspensionForce(float stepTime);
  // One sub-step of the tyre: the slip by the wheel's method, the tyre force
  // gathered for the body over deltaTime, and the spin advanced over it.
  void AddFrictionForce(float deltaTime);
  // Hands the tyre force gathered by this step's AddFrictionForce calls to
  // the body at the contact, as the mean force over stepTime; the car calls
  // it after its sub-steps.
  void ApplyFrictionForce(float stepTime);
  // Turns the spin of the last stepTime into the model's angle and poses it.
  void UpdateModel(float stepTime);
  void UpdateCylinderCaster();

  // The slip ratio and slip angle of the spin against the contact, measured
  // against the forward speed (NormalSlip) or the whole contact speed
  // (OriginalSlip), never less than MinDenominator. AddFrictionForce calls
  // the one of the wheel's SlipMethod.
  void NormalSlip();
  void OriginalSlip();
  // Advances the spin over deltaTime under the tyre's reaction to the
  // longitudinal force (N), the drive torque, brake and rolling resistance.
  void AddTorque(float longitudinalForce, float deltaTime);

  // (x, r sin a, -r cos a): a point on the tread circle at axle offset x.
  glm::vec3 GetLocalPointOnCircumference(float angleInRadian, float x) const;
  // Debug drawing of the wheel (to Pandrel::Common::DebugLines).
  void DrawGizmos() const;
  void DrawCircle(float x) const;

 protected:
  void OnCreate() override;

 private:
  friend struct WheelTestAccess;

  // Both slips by the given method: the denominator, the slip angle and its
  // tangent once per contact (they do not change between sub-steps), the
  // slip ratio every time.
  void Slip(WheelSlipMethod method);
  // Frame of the debug drawing: wheel centre, rotation, object scale.
  glm::mat4 GizmoFrame() const;

  WheelCollisionType _collisionType = kDefaultCollisionType;
  std::int32_t _layerMask = kDefaultLayerMask;
  engine::TriggerPolicy _queryTriggerInteraction = kDefaultQueryTriggerInteraction;
  WheelSlipMethod _slipMethod = kDefaultSlipMethod;
  float _radius = kDefaultRadius;
  float _inertia = kDefaultInertia;
  float _minDenominator = kDefaultMinDenominator;
  bool _clampFrictionTorque = kDefaultClampFrictionTorque;
  float _width = kDefaultWidth;
  int _cylinderResolution = kDefaultCylinderResolution;
  float _suspensionSpring = kDefaultSuspensionSpring;
  float _suspensionBump = kDefaultSuspensionBump;
  float _suspensionRebound = kDefaultSuspensionRebound;
  float _suspensionTravel = kDefaultSuspensionTravel;
  float _camberAngle = 0.0f;
  float _toeAngle = 0.0f;
  Physics::FrictionModel _frictionModel;
  bool _enableFrictionCircle = kDefaultEnableFrictionCircle;
  float _rollingResistanceCoef = kDefaultRollingResistanceCoef;
  float _groundOffset = 0.0f;
  engine::Ref<engine::Transform> _model;

  engine::Ref<engine::RigidBody> _rigidbody;
  // The runtime's world, found at creation (a service lives as long as its
  // runtime).
  engine::PhysicsWorld* _world = nullptr;
  engine::Ref<CylinderCaster> _cylinderCaster;
  bool _grounded = false;
  engine::RaycastHit _hitInfo;
  glm::vec3 _contactPosition{0.0f};
  float _suspensionCompression = 0.0f;
  float _suspensionPrevCompression = 0.0f;
  float _antiRollBarForce = 0.0f;
  glm::vec3 _longitudinalDirection{0.0f};
  glm::vec3 _lateralDirection{0.0f};
  float _longitudinalVelocity = 0.0f;
  float _lateralVelocity = 0.0f;
  float _slipRatio = 0.0f;
  float _slipAngle = 0.0f;
  // The slip's contact part, kept for the sub-steps of one physics step:
  // valid for _contactSlipMethod until the contact or the minimum changes.
  bool _contactSlipValid = false;
  WheelSlipMethod _contactSlipMethod = kDefaultSlipMethod;
  float _slipDenominator = 1.0f;
  float _lateralSlip = 0.0f;  // tan(_slipAngle)
  glm::vec3 _frictionImpulse{0.0f};  // tyre force x time gathered over the sub-steps, N·s
  float _load = 0.0f;
  float _angleInRadian = 0.0f;
  float _angularVelocity = 0.0f;
  float _steerAngle = 0.0f;
  float _driveTorque = 0.0f;
  float _brakeTorque = 0.0f;
};

}  // namespace Pandrel::Vexa::Physics
