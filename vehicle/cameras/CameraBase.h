#pragma once
// The base of the vehicle cameras (chase, in-car, orbit): the one car that
// every camera follows, whether a camera is the in-car one, and the view
// lock that holds the in-car camera's look input while driving is paused.
//
// The target car is class-wide: setting it through any camera sets it for
// all of them, and it stays set after the player gets out until the game
// sets another. A destroyed car reads as none, and with no car no camera
// moves.
//
// Angles are degrees throughout; the helpers below are the angle arithmetic
// the cameras share.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Pandrel::Vexa::Physics {
class CarController;
}

namespace Pandrel::Vexa {
struct DrivingInputRecord;
}

namespace Pandrel::Vexa::Camera {

class CameraBase : public engine::Component {
 public:
  CameraBase() = default;

  // Marks the in-car camera: selecting it puts the camera object on the
  // current car's in-car anchor.
  bool isFixed = false;
  // While set, the in-car camera ignores look input; the game's driving-input
  // reader sets it while the driving input is paused.
  bool isViewLock = false;

  static Physics::CarController* TargetCar();
  static void SetTargetCar(Physics::CarController* car);

  // a brought into [0, 360).
  static float Wrap(float a);
  // From a toward b the shorter way round, by the share t (limited to 0..1).
  static float AngleStep(float a, float b, float t);

 protected:
  // The driving-input record the game fills, or none outside a game.
  static const DrivingInputRecord* Input();
};

}  // namespace Pandrel::Vexa::Camera
