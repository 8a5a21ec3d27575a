/*
 * Look input gathered in the frame step piles up in raw offsets, which the after-frame step
 * limits, smooths and applies to the car's rotation. Only rotation is written here, never
 * position.
 */
#include "vehicle/cameras/FixedCamera.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Maths.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "vehicle/VehicleHost.h"
#include "vehicle/physics/CarController.h"
#include "vehicle/physics/Wheel.h"

namespace Pandrel::Vexa::Camera {

void FixedCamera::OnFrame() {
  if (const DrivingInputRecord* input = Input()) GatherLook(input->lookCar);
}

void FixedCamera::GatherLook(const glm::vec2& lookCar) {
  if (isViewLock) return;
  orbitX += lookCar.x * orbitXSpeed * kLookStep;
  orbitY += lookCar.y * orbitYSpeed * -kLookStep;
}

void FixedCamera::OnAfterFrame() {
  VehicleHost* host = VehicleHost::Instance();
  // Without a host the speed reads 0, so the view does not re-centre.
  Follow(engine::Time::delta(), host ? host->GetKMHTrue() : 0.0f);
}

void FixedCamera::Follow(float dt, float speedKPH) {
  const Physics::CarController* car = TargetCar();
  if (!car) return;
  engine::Transform& t = transform();
  t.SetRotation(engine::Slerp(t.rotation(), car->transform().rotation() * orbitRotation, std::min(kTurnRate * dt, 1.0f)));

  orbitY = engine::Clamp(orbitY, kMinOrbitY, kMaxOrbitY);
  orbitX = engine::Clamp(orbitX, kMinOrbitX, kMaxOrbitX);
  orbitRotation = engine::Slerp(orbitRotation, engine::QuatFromEuler({orbitY, orbitX, 0.0f}), std::min(orbitSmooth * dt, 1.0f));

  // Compared after the clamp, so pushing from 40 to 41 is no change and the timer keeps running.
  // It comes before the re-centring test, so a fresh look restarts the delay instead of being
  // zeroed in the same step.
  if (orbitX != oldOrbitX || orbitY != oldOrbitY) {
    oldOrbitX = orbitX;
    oldOrbitY = orbitY;
    orbitResetTimer = kResetDelay;
  }
  if (orbitResetTimer > 0.0f) orbitResetTimer -= dt;

  if (speedKPH > kResetSpeedKPH && orbitResetTimer <= 0.0f) {
    orbitX = 0.0f;
    orbitY = 0.0f;
  }
}

}  // namespace Pandrel::Vexa::Camera
