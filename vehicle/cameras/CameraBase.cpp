/*
 * Holds the single target car behind all cameras, the shared angle arithmetic and the way to the
 * game's driving input, which is null without a host.
 */
#include "vehicle/cameras/CameraBase.h"

#include <cmath>

#include "engine/core/Maths.h"
#include "engine/core/SceneObject.h"
#include "vehicle/VehicleHost.h"
#include "vehicle/physics/CarController.h"
#include "vehicle/physics/Wheel.h"

namespace Pandrel::Vexa::Camera {

namespace {

// The one car every camera follows.
engine::Ref<Physics::CarController>& SharedTarget() {
  static engine::Ref<Physics::CarController> car;
  return car;
}

}  // namespace

Physics::CarController* CameraBase::TargetCar() { return SharedTarget().get(); }
void CameraBase::SetTargetCar(Physics::CarController* car) { SharedTarget() = car; }

float CameraBase::Wrap(float a) {
  // Rounding down makes negative angles work: -90 gives floor(-0.25) = -1 and so 270.
  const float w = a - 360.0f * std::floor(a / 360.0f);
  // Rounding can land a tiny negative angle on 360 itself.
  return w >= 360.0f ? 0.0f : engine::Clamp(w, 0.0f, 360.0f);
}

float CameraBase::AngleStep(float a, float b, float t) {
  // From 350 to 10 the difference wraps to 20, so half a step gives 360; the result is not
  // wrapped.
  float d = Wrap(b - a);
  if (d > 180.0f) d -= 360.0f;
  return a + d * engine::Clamp01(t);
}

const DrivingInputRecord* CameraBase::Input() {
  const VehicleHost* host = VehicleHost::Instance();
  return host ? host->DrivingInput() : nullptr;
}

}  // namespace Pandrel::Vexa::Camera
