#pragma once
// Slope hold: keeps a (nearly) standing car from creeping sideways or
// rolling on a moderate slope, the way a real tyre's static friction would.
//
// A tyre model driven by slip needs some sliding to make any force, so on a
// slope a parked car slowly creeps. Instead, while the car stands (or moves at
// walking pace) on ground no steeper than the limit, this component bends the
// car's gravity to press straight into the ground, where it cannot make the
// car slide. With the brake released it adds back the pull along the car's
// length that the bent gravity took away, so the car still rolls downhill.
//
// The body's own gravity is off while this component is enabled: it applies
// gravity itself, every physics step.

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class PhysicsWorld;
class RigidBody;
}

namespace Pandrel::Vexa::Physics {

class CarController;

class StopSlidingDownSlope : public engine::Component {
 public:
  // Up to 30° of slope and 1 km/h.
  static constexpr float kDefaultMaxSlopeAngle = 30.0f;
  static constexpr float kDefaultMaxSpeedKPH = 1.0f;

  float MaxSlopeAngle() const { return _maxSlopeAngle; }
  void SetMaxSlopeAngle(float degrees);
  float MaxSpeedKPH() const { return _maxSpeedKPH; }
  void SetMaxSpeedKPH(float kph);
  // The gravity applied in the current step, m/s².
  const glm::vec3& Gravity() const { return _gravity; }
  // Recomputes Gravity only.
  void UpdateGravity();
  // The push along the car of the current step, N (zero when none).
  const glm::vec3& DownhillPush() const { return _push; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPhysicsStep() override;

 private:
  glm::vec3 NewGravity() const;
  glm::vec3 WorldGravity() const;

  float _maxSlopeAngle = kDefaultMaxSlopeAngle;
  float _maxSpeedKPH = kDefaultMaxSpeedKPH;
  engine::Ref<engine::RigidBody> _rigidbody;
  engine::Ref<CarController> _car;
  engine::PhysicsWorld* _world = nullptr;  // the runtime's, found at creation
  glm::vec3 _gravity{0.0f};
  glm::vec3 _push{0.0f};
  // Whether the body used its own gravity before this component took over,
  // given back when the component is disabled.
  bool _bodyUsedGravity = true;
  bool _holdingGravity = false;
};

}  // namespace Pandrel::Vexa::Physics
