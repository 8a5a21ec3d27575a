#pragma once
// The orbit camera: circles the target car under the player's look input,
// at a pitch and distance held within limits, looking at a point a little
// above the car's pivot.
//
// When enabled, the current yaw, pitch and distance jump to their targets.
// Each after-frame step, with a target car set (dt: frame time, s):
//   1. the target yaw turns by lookCar.x * mouseSensitivity (kept in
//      [0, 360)), the target pitch by -lookCar.y * mouseSensitivity (held to
//      minVerticalAngle..maxVerticalAngle): a fixed step per frame, so the
//      look input turns it 2 degrees per unit whatever the frame time;
//   2. the current yaw and pitch take an angle step toward the targets by
//      lerpSpeed * dt; the target distance is held to its limits and the
//      current one follows by the same share;
//   3. r = the rotation of that pitch and yaw; the camera takes r and stands
//      at the pivot plus r applied to (0, 0, -distance), raised by height.
// The view lock does not apply here. Degrees, metres, rates per second.

#include <glm/glm.hpp>

#include "vehicle/cameras/CameraBase.h"

namespace Pandrel::Vexa::Camera {

class OrbitCamera : public CameraBase {
 public:
  // --- defaults: three quarters from behind, a little above ---------------------------
  static constexpr float kDefaultHorizontalAngle = 45.0f;
  static constexpr float kDefaultMinVerticalAngle = -10.0f;  // just below the car's pivot
  static constexpr float kDefaultMaxVerticalAngle = 80.0f;   // almost straight down
  static constexpr float kDefaultVerticalAngle = 35.0f;
  static constexpr float kDefaultMinDistance = 2.0f;
  static constexpr float kDefaultMaxDistance = 16.0f;
  static constexpr float kDefaultDistance = 8.0f;
  static constexpr float kDefaultHeight = 1.0f;  // m above the pivot, where it looks
  static constexpr float kDefaultLerpSpeed = 10.0f;
  static constexpr float kDefaultMouseSensitivity = 2.0f;  // degrees per unit of look input

  OrbitCamera() = default;

  float HorizontalAngle() const { return _horizontalAngle; }
  void SetHorizontalAngle(float degrees) { _horizontalAngle = degrees; }
  float MinVerticalAngle() const { return _minVerticalAngle; }
  void SetMinVerticalAngle(float degrees) { _minVerticalAngle = degrees; }
  float MaxVerticalAngle() const { return _maxVerticalAngle; }
  void SetMaxVerticalAngle(float degrees) { _maxVerticalAngle = degrees; }
  float VerticalAngle() const { return _verticalAngle; }
  void SetVerticalAngle(float degrees) { _verticalAngle = degrees; }
  float MinDistance() const { return _minDistance; }
  void SetMinDistance(float metres) { _minDistance = metres; }
  float MaxDistance() const { return _maxDistance; }
  void SetMaxDistance(float metres) { _maxDistance = metres; }
  float Distance() const { return _distance; }
  void SetDistance(float metres) { _distance = metres; }
  float Height() const { return _height; }
  void SetHeight(float metres) { _height = metres; }
  float LerpSpeed() const { return _lerpSpeed; }
  void SetLerpSpeed(float perSecond) { _lerpSpeed = perSecond; }
  float MouseSensitivity() const { return _mouseSensitivity; }
  void SetMouseSensitivity(float degreesPerUnit) { _mouseSensitivity = degreesPerUnit; }

  float CurrentHorizontalAngle() const { return _currHorizontalAngle; }
  float CurrentVerticalAngle() const { return _currVerticalAngle; }
  float CurrentDistance() const { return _currDistance; }

  // One after-frame step of dt seconds with the frame's look input.
  void Follow(float dt, const glm::vec2& lookCar);

 protected:
  void OnEnable() override;
  void OnAfterFrame() override;

 private:
  float _horizontalAngle = kDefaultHorizontalAngle;
  float _minVerticalAngle = kDefaultMinVerticalAngle;
  float _maxVerticalAngle = kDefaultMaxVerticalAngle;
  float _verticalAngle = kDefaultVerticalAngle;
  float _minDistance = kDefaultMinDistance;
  float _maxDistance = kDefaultMaxDistance;
  float _distance = kDefaultDistance;
  float _height = kDefaultHeight;
  float _lerpSpeed = kDefaultLerpSpeed;
  float _mouseSensitivity = kDefaultMouseSensitivity;
  float _currHorizontalAngle = 0.0f;
  float _currVerticalAngle = 0.0f;
  float _currDistance = 0.0f;
};

}  // namespace Pandrel::Vexa::Camera
