#pragma once
// The chase camera: behind the target car at a set distance and height,
// looking at a point just above the car's centre of mass, swinging round to
// the car's heading and rising or falling to its height with damped steps.
//
// Each after-frame step, with a target car set (dt: frame time, s):
//   1. p = the car body's centre of mass in the world; yaw = the car's heading;
//   2. without velocity following, the reverse flip: the view swings to the
//      front once the car is in reverse and not rolling forward faster than
//      the flip speed, and back once it is out of reverse and not rolling
//      backward faster than it;
//   3. with velocity following, the heading is the smoothed direction of
//      travel above the flip speed, and the direction from the camera to the
//      car below it (no flip in this mode);
//   4. heading = the angle step from the camera's yaw toward that yaw by
//      rotationDamping * dt; height steps toward p.y + height by
//      heightDamping * dt;
//   5. the camera stands distance behind p along the heading, at that
//      height, and looks at p raised by lookAtHeight.
// Metres, km/h and degrees; dampings are rates per second.

#include <glm/glm.hpp>

#include "vehicle/cameras/CameraBase.h"

namespace Pandrel::Vexa::Camera {

class ChaseCamera : public CameraBase {
 public:
  // --- defaults: a view from a little above and behind a road car --------------------
  static constexpr float kDefaultDistance = 6.0f;      // m behind the car
  static constexpr float kDefaultHeight = 2.0f;        // m above its centre of mass
  static constexpr float kDefaultLookAtHeight = 1.0f;  // m above it, where the camera looks
  // Walking pace: slower than this the car counts as standing still for the
  // reverse flip and for the direction of travel.
  static constexpr float kDefaultFlipSpeedKPH = 5.0f;
  // Rates per second of the heading, height and travel-direction steps: about
  // a fifth of a second to close most of a gap.
  static constexpr float kDefaultRotationDamping = 5.0f;
  static constexpr float kDefaultHeightDamping = 5.0f;
  static constexpr float kDefaultVelocityDamping = 5.0f;
  // A horizontal direction shorter than this has no heading.
  static constexpr float kMinDirectionLength = 0.00001f;

  ChaseCamera() = default;

  float Distance() const { return _distance; }
  void SetDistance(float metres) { _distance = metres; }
  float Height() const { return _height; }
  void SetHeight(float metres) { _height = metres; }
  float LookAtHeight() const { return _lookAtHeight; }
  void SetLookAtHeight(float metres) { _lookAtHeight = metres; }
  bool FollowVelocity() const { return _followVelocity; }
  void SetFollowVelocity(bool on) { _followVelocity = on; }
  float FlipSpeedKPH() const { return _flipSpeedKPH; }
  void SetFlipSpeedKPH(float kph) { _flipSpeedKPH = kph; }
  float RotationDamping() const { return _rotationDamping; }
  void SetRotationDamping(float perSecond) { _rotationDamping = perSecond; }
  float HeightDamping() const { return _heightDamping; }
  void SetHeightDamping(float perSecond) { _heightDamping = perSecond; }
  float VelocityDamping() const { return _velocityDamping; }
  void SetVelocityDamping(float perSecond) { _velocityDamping = perSecond; }

  // Looking from the front (the car reversing).
  bool Flip() const { return _flip; }
  const glm::vec3& VelocityDirection() const { return _velocityDirection; }

  // One after-frame step of dt seconds.
  void Follow(float dt);

 protected:
  void OnAfterFrame() override;

 private:
  float _distance = kDefaultDistance;
  float _height = kDefaultHeight;
  float _lookAtHeight = kDefaultLookAtHeight;
  bool _followVelocity = false;
  float _flipSpeedKPH = kDefaultFlipSpeedKPH;
  float _rotationDamping = kDefaultRotationDamping;
  float _heightDamping = kDefaultHeightDamping;
  float _velocityDamping = kDefaultVelocityDamping;
  bool _flip = false;
  glm::vec3 _velocityDirection{0.0f};
};

}  // namespace Pandrel::Vexa::Camera
