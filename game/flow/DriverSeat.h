#pragma once
// The driver's seat: getting into the current car and out of it, the manual
// reset, the lights, the vehicle cameras and the in-car gauges, and the
// engine's stop when a part it needs comes off.
//
// Getting in (only on foot) sits the player in the current car: activity
// DRIVE, the walking player hidden, the in-car camera and the car canvas
// shown, every vehicle camera following the car. With every engine part and
// wheel fitted the engine starts at once and the gauges bind to the car;
// otherwise up to three missing parts are named and the car stays still.
// Open parts close either way. Getting out (only while driving) stands the
// player 0.3 m above the car's exit point and stills the car (physics root
// and driver input bridge off, body kinematic) with its engine left running.
//
// A view of the game controller: it holds no state of its own, and the
// controller answers each of these operations under the same name.

namespace Torvend {

class GameController;

class DriverSeat {
 public:
  explicit DriverSeat(GameController& game) : game_(game) {}

  void GetInCar();
  void GetOutCar();
  // Adjust: while driving, gets out below 5 mph; on foot gets into the car
  // at the seat looked at, or swings the part looked at open or shut.
  void SetAdjust();
  // While driving: the current car's manual reset.
  void ResetCar();
  // The current car's lights on or off.
  void TurnOnLights();
  // The next vehicle camera.
  void ChangeCamera();
  // Binds the in-car gauges: id other than 0 the first car, 0 the second.
  void SetTechUI(int id);
  // Stops the current car's engine.
  void KillEngine();

 private:
  GameController& game_;
};

}  // namespace Torvend
