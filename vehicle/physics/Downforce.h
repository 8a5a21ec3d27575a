#pragma once
// Aerodynamic downforce from a wing or splitter at this component's place:
// F = coef x s² down the component's up axis, s the airspeed along its
// forward axis. It presses down whichever way the car moves along that axis.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class RigidBody;
}

namespace Pandrel::Vexa::Physics {

class Downforce : public engine::Component {
 public:
  // None until a scene fits a wing.
  static constexpr float kDefaultCoef = 0.0f;

  float Coef() const { return _coef; }
  void SetCoef(float newtonsPerSpeedSquared) { _coef = newtonsPerSpeedSquared; }

 protected:
  void OnCreate() override;
  void OnPhysicsStep() override;

 private:
  float _coef = kDefaultCoef;
  engine::Ref<engine::RigidBody> _rigidbody;
};

}  // namespace Pandrel::Vexa::Physics
