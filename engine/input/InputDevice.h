#pragma once
// One input device as the actions see it: a layout and the state of its
// controls in that layout's slots (see ControlPath.h). Physical devices are
// fed by SDL's events; virtual ones by whatever writes to them (the on-screen
// stick and look pad).

#include <array>
#include <string>

#include <glm/glm.hpp>

#include "engine/input/ControlPath.h"

namespace engine {

// Worn sticks drift and rarely reach their rim, so a physical stick reads 0
// below 0.125 of its travel, full length above 0.925, and is rescaled in
// between, measured along the stick's direction so diagonals keep their angle.
// That is for reads that follow the stick; a digital press is read from the
// stick as it stands and sets its own threshold (half the travel), far past
// any drift.
inline constexpr float kStickDeadZoneMin = 0.125f;
inline constexpr float kStickDeadZoneMax = 0.925f;
glm::vec2 RadialDeadZone(glm::vec2 v);

// What one control of one device reads now.
struct ControlValue {
  glm::vec2 value{0.0f};  // a scalar control reads (v, 0)
  float actuation = 0.0f;  // how far the control is pushed: |v| or the vector's length
};

// Whether a physical stick is read through its dead zone or as it stands.
enum class StickRead { DeadZone, Raw };

struct InputDevice {
  int id = 0;  // the input system's own number, never reused while it runs
  DeviceLayout layout = DeviceLayout::Keyboard;
  bool isVirtual = false;
  std::string name;
  // SDL's joystick instance id for controllers and joysticks, by which the
  // input system finds what it opened; -1 for the others.
  int sdlInstance = -1;
  std::array<float, slots::kMax> state{};

  ControlValue Read(const ControlPath& control, StickRead stick = StickRead::DeadZone) const;
  // Sets the slots a control reads so that it reads v (virtual devices).
  void Write(const ControlPath& control, glm::vec2 v);
};

}  // namespace engine
