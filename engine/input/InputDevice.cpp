/*
 * Translates between a device's flat array of control slots and the values actions follow. Read
 * picks the slots by the control's kind, applies the stick dead zone where it is due, and reports
 * value and actuation together; Write goes the other way for virtual devices. Both depend on the
 * same slot order: x then y for a vector, and up, down, left, right for a group of four buttons.
 */
#include "engine/input/InputDevice.h"

#include <algorithm>
#include <cmath>

namespace engine {

// A length of 0.525 becomes (0.525 - 0.125) / 0.8 = 0.5. The minimum check also keeps the division
// by m away from zero.
glm::vec2 RadialDeadZone(glm::vec2 v) {
  const float m = std::sqrt(v.x * v.x + v.y * v.y);
  if (!(m >= kStickDeadZoneMin)) return glm::vec2(0.0f);  // NaN reads as rest too
  const glm::vec2 dir = v / m;
  if (m > kStickDeadZoneMax) return dir;
  return dir * ((m - kStickDeadZoneMin) / (kStickDeadZoneMax - kStickDeadZoneMin));
}

ControlValue InputDevice::Read(const ControlPath& c, StickRead stick) const {
  using Kind = ControlPath::Kind;
  using Part = ControlPath::Part;
  ControlValue out;
  switch (c.kind) {
    case Kind::Button:
    case Kind::Axis:
      out.value.x = state[c.slot[0]];
      out.actuation = std::fabs(out.value.x);
      return out;
    case Kind::AnyOf:
      out.value.x = std::max(state[c.slot[0]], state[c.slot[1]]);
      out.actuation = std::fabs(out.value.x);
      return out;
    case Kind::Buttons4:
      // Opposite buttons cancel out. Up and right together give (1, 1), whose length is about
      // 1.41, as nothing is normalised here.
      out.value = {state[c.slot[3]] - state[c.slot[2]], state[c.slot[0]] - state[c.slot[1]]};
      out.actuation = glm::length(out.value);
      return out;
    case Kind::Vector:
    case Kind::Part: {
      glm::vec2 v{state[c.slot[0]], state[c.slot[1]]};
      // On-screen controls are placed exactly by the finger: no dead zone there.
      if (c.stick && !isVirtual && stick == StickRead::DeadZone) v = RadialDeadZone(v);
      if (c.kind == Kind::Vector) {
        out.value = v;
        out.actuation = glm::length(v);
        return out;
      }
      // The dead zone has already been applied to the whole stick, so a part is taken from the
      // rescaled vector. Half directions never go negative: x = -0.6 reads 0.6 as Left and 0 as
      // Right.
      float s = 0.0f;
      switch (c.part) {
        case Part::X: s = v.x; break;
        case Part::Y: s = v.y; break;
        case Part::Up: s = std::max(v.y, 0.0f); break;
        case Part::Down: s = std::max(-v.y, 0.0f); break;
        case Part::Left: s = std::max(-v.x, 0.0f); break;
        case Part::Right: s = std::max(v.x, 0.0f); break;
      }
      out.value.x = s;
      out.actuation = std::fabs(s);
      return out;
    }
  }
  return out;
}

void InputDevice::Write(const ControlPath& c, glm::vec2 v) {
  using Kind = ControlPath::Kind;
  using Part = ControlPath::Part;
  switch (c.kind) {
    case Kind::Button:
    case Kind::Axis:
    case Kind::AnyOf:
      state[c.slot[0]] = v.x;
      return;
    case Kind::Vector:
      state[c.slot[0]] = v.x;
      state[c.slot[1]] = v.y;
      return;
    case Kind::Buttons4:
      // (-0.5, 1) is stored as up 1, down 0, left 0.5, right 0, which Read joins into the same
      // vector.
      state[c.slot[0]] = std::max(v.y, 0.0f);
      state[c.slot[1]] = std::max(-v.y, 0.0f);
      state[c.slot[2]] = std::max(-v.x, 0.0f);
      state[c.slot[3]] = std::max(v.x, 0.0f);
      return;
    // A part takes its number from v.x, even when it lands in the y slot. Up and Down share that
    // slot, so writing 0 to one also clears the other.
    case Kind::Part:
      switch (c.part) {
        case Part::X: state[c.slot[0]] = v.x; break;
        case Part::Y: state[c.slot[1]] = v.x; break;
        case Part::Up: state[c.slot[1]] = std::max(v.x, 0.0f); break;
        case Part::Down: state[c.slot[1]] = -std::max(v.x, 0.0f); break;
        case Part::Left: state[c.slot[0]] = -std::max(v.x, 0.0f); break;
        case Part::Right: state[c.slot[0]] = std::max(v.x, 0.0f); break;
      }
      return;
  }
}

}  // namespace engine
