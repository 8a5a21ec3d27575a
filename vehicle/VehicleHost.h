#pragma once
// What the vehicle asks of the game: the driving-input record that the
// game's driving-input reader fills every frame, the handbrake icon of the
// head-up display, the current car's true speed and the camera-change notice.
//
// The game controller implements this and registers itself; the vehicle code
// only ever goes through Instance() and does nothing while no game is
// registered (a bare car in a test scene keeps whatever inputs it was given).

#include <glm/glm.hpp>

namespace Pandrel::Vexa {

// The driving-input record. The game's driving-input reader is one of these;
// the driver input bridge and the vehicle cameras read it.
struct DrivingInputRecord {
  // x steers (negative left), y drives (positive throttle, negative brake);
  // always of unit length or zero.
  glm::vec2 moveCar{0.0f};
  // The view input of the in-car cameras.
  glm::vec2 lookCar{0.0f};
  // The handbrake is applied while this is above 0.
  float handbr = 0.0f;
  // The clutch is pressed while this is above 0.
  float clutchInput = 0.0f;
};

class VehicleHost {
 public:
  VehicleHost() = default;
  VehicleHost(const VehicleHost&) = delete;
  VehicleHost& operator=(const VehicleHost&) = delete;
  // A host that goes away unregisters itself.
  virtual ~VehicleHost();

  // The record to drive by; none while the game has no reader.
  virtual const DrivingInputRecord* DrivingInput() const = 0;
  // Shows (true) or hides the handbrake icon, when there is a display.
  virtual void SetBrakeUI(bool isOn) = 0;
  // The current car's speed in km/h.
  virtual float GetKMHTrue() = 0;
  // Told on every change of the vehicle camera.
  virtual void SetTacho(bool isSetTacho) = 0;

  static VehicleHost* Instance() { return s_Instance; }
  // Registers host (none: unregisters).
  static void SetInstance(VehicleHost* host) { s_Instance = host; }

 private:
  static inline VehicleHost* s_Instance = nullptr;
};

}  // namespace Pandrel::Vexa
