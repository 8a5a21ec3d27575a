#pragma once
// The steering-wheel model in the cabin: it turns after the driver's
// steering input, eased, with a speed-dependent random wobble.
//
// Scene-set: steerWheel (the model, turned about its local y axis: the
// column), speed (km/h x 3.6 scale of the angle and the wobble; nothing
// writes it, so it keeps the scene's value) and the tuning below. The car's
// condition calls SteerWheelControl every frame with the car's steering
// input, driven or not.
//
// Each step: a new wobble of up to +-0.4 x speed degrees every 0.2..1 s; the
// angle factor runs from lowSpeedSteerAngle at standstill to
// highSpeedSteerAngle at speed / 3.6 = lowestSpeedAtSteer; the target is
// factor x input x 10 + wobble (320 degrees at full lock at standstill); the
// wheel closes clamp01(frame time x steerWheelRotateFactor) of the gap.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Torvend {

class CarWheel : public engine::Component {
 public:
  // Degrees of wheel per unit of angle factor and input.
  static constexpr float kDegreesPerInput = 10.0f;
  // The wobble reaches this share of speed, degrees, either way.
  static constexpr float kWobblePerSpeed = 0.4f;
  // A wobble holds this long before it is drawn anew, seconds.
  static constexpr float kWobbleHoldMin = 0.2f;
  static constexpr float kWobbleHoldMax = 1.0f;

  engine::Ref<engine::Transform> steerWheel;
  float lowestSpeedAtSteer = 45.0f;
  float lowSpeedSteerAngle = 32.0f;
  float highSpeedSteerAngle = 1.0f;
  float steerWheelAngle = 0.0f;
  float steerWheelRotateFactor = 1.0f;
  float rotateFactor = 1.0f;
  float speed = 0.0f;
  float oldAngle = 0.0f;
  float newAngle = 0.0f;
  float timer = 0.0f;
  float angleChangeTimer = 0.0f;
  float steerwheelOffset = 0.0f;
  glm::quat rot{1.0f, 0.0f, 0.0f, 0.0f};

  // One step with the steering input (-1..1).
  void SteerWheelControl(float steerInput);

 protected:
  void OnStart() override;
};

}  // namespace Torvend
