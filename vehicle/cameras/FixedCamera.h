#pragma once
// The in-car camera: the camera object sits on the car's in-car anchor (the
// camera changer puts it there) and looks along the car's heading, turned by
// a look offset that the player steers within limits and that snaps back to
// straight ahead at speed once the player has left it alone for a while.
//
// Every frame, unless the view is locked: the offset takes the look input,
// a fixed step per frame (not scaled by frame time): with the default gains
// one unit of look input turns one degree, and pushing the look up looks up.
//
// Each after-frame step, with a target car set (dt: frame time, s):
//   1. the camera turns toward the car's rotation with the smoothed offset
//      applied in the car's frame, by the share 5 * dt (the offset of the
//      previous step);
//   2. the offsets are held to yaw -40..40 and pitch -30..50 degrees;
//   3. the smoothed offset follows them by the share orbitSmooth * dt;
//   4. any change of the offsets restarts a 2 s idle timer, which runs down
//      by the frame time;
//   5. while the current car is faster than 30 km/h and the timer has run
//      out, the offsets go back to 0 (the view then turns back through 3).
// The view lock holds the look input only; re-centring still happens.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "vehicle/cameras/CameraBase.h"

namespace Pandrel::Vexa::Camera {

class FixedCamera : public CameraBase {
 public:
  // --- limits and defaults ----------------------------------------------------------
  // A head turned within the cabin: 40 degrees either way, 30 up and 50 down
  // (down to the dashboard).
  static constexpr float kMinOrbitX = -40.0f;
  static constexpr float kMaxOrbitX = 40.0f;
  static constexpr float kMinOrbitY = -30.0f;
  static constexpr float kMaxOrbitY = 50.0f;
  // Look-input gains, degrees per unit over the 0.02 look step.
  static constexpr float kDefaultOrbitSpeed = 50.0f;
  static constexpr float kLookStep = 0.02f;
  // Rate per second of the smoothed offset; the camera's own turn rate.
  static constexpr float kDefaultOrbitSmooth = 10.0f;
  static constexpr float kTurnRate = 5.0f;
  // Seconds without a change of the offsets before the view may re-centre,
  // and the speed (km/h) above which it does.
  static constexpr float kResetDelay = 2.0f;
  static constexpr float kResetSpeedKPH = 30.0f;

  FixedCamera() = default;

  float orbitX = 0.0f;  // yaw offset from the car's heading, degrees
  float orbitY = 0.0f;  // pitch offset, degrees (positive looks down)
  float orbitXSpeed = kDefaultOrbitSpeed;
  float orbitYSpeed = kDefaultOrbitSpeed;
  float orbitSmooth = kDefaultOrbitSmooth;
  float orbitResetTimer = 0.0f;  // s left before the view may re-centre
  float oldOrbitX = 0.0f;
  float oldOrbitY = 0.0f;
  glm::quat orbitRotation{1.0f, 0.0f, 0.0f, 0.0f};  // the smoothed offset

  // The frame's look input (the frame step).
  void GatherLook(const glm::vec2& lookCar);
  // One after-frame step of dt seconds; speedKPH is the current car's speed.
  void Follow(float dt, float speedKPH);

 protected:
  void OnFrame() override;
  void OnAfterFrame() override;
};

}  // namespace Pandrel::Vexa::Camera
