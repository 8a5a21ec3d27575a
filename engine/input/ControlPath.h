#pragma once
// Controls of the four device layouts, as a binding or an on-screen control
// names them: "<Keyboard>/w", "<Mouse>/delta", "<Gamepad>/leftStick/up",
// "<Joystick>/stick". The layout and the control names match without regard
// to case, since descriptions written by hand mix "leftStick" and "leftstick".
//
// A parsed path says which slots of a device's state it reads and how. Every
// device of a layout keeps its state in the same slots, so one parsed path
// reads any keyboard (or gamepad, ...) that is plugged in, physical or virtual.
//
// Directions are y up and x right everywhere: SDL's stick and mouse y point
// down, and the devices flip them as they take SDL's events.
//
// Slots are numbered by the controls of Controls.h.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/Controls.h"

namespace engine {

enum class DeviceLayout : std::uint8_t { Keyboard, Mouse, Gamepad, Joystick };

// Slots in each layout's state.
namespace slots {
// Keyboard: one slot per Key number.
inline constexpr int kKeyboardCount = 512;
// Mouse.
inline constexpr int kMouseLeft = 0, kMouseRight = 1, kMouseMiddle = 2, kMouseBack = 3, kMouseForward = 4;
inline constexpr int kMouseDeltaX = 5, kMouseDeltaY = 6, kMouseScrollX = 7, kMouseScrollY = 8;
inline constexpr int kMouseCount = 9;
// Gamepad: the six GamepadAxis values (sticks in -1..1, triggers in 0..1),
// then the GamepadButtons.
inline constexpr int kGamepadAxes = static_cast<int>(GamepadAxis::Count);
inline constexpr int kGamepadButton0 = kGamepadAxes;
inline constexpr int kGamepadCount = kGamepadButton0 + static_cast<int>(GamepadButton::Count);
// Joystick: eight axes (-1..1; axis 1 stored up-positive), 32 buttons, the
// four directions of the first hat.
inline constexpr int kJoystickAxes = 8;
inline constexpr int kJoystickButton0 = kJoystickAxes;
inline constexpr int kJoystickButtons = 32;
inline constexpr int kJoystickHat0 = kJoystickButton0 + kJoystickButtons;  // up, down, left, right
inline constexpr int kJoystickCount = kJoystickHat0 + 4;

inline constexpr int kMax = kKeyboardCount;
}  // namespace slots

int SlotCount(DeviceLayout layout);
const char* LayoutName(DeviceLayout layout);

struct ControlPath {
  enum class Kind : std::uint8_t {
    Button,    // one slot, 0..1
    Axis,      // one slot, -1..1 or 0..1
    AnyOf,     // the larger of two slots (a "shift" that is either shift key)
    Vector,    // two slots as x and y
    Part,      // one component or direction of the vector in two slots
    Buttons4,  // up, down, left, right buttons read as a vector (a d-pad)
  };
  enum class Part : std::uint8_t { X, Y, Up, Down, Left, Right };

  DeviceLayout layout = DeviceLayout::Keyboard;
  Kind kind = Kind::Button;
  Part part = Part::X;
  // A physical stick: its vector gets the radial dead zone (see InputDevice).
  bool stick = false;
  std::uint16_t slot[4] = {0, 0, 0, 0};

  bool isVector() const { return kind == Kind::Vector || kind == Kind::Buttons4; }

  // Parses "<Layout>/control[/part]"; none when the layout or the control is
  // unknown.
  static std::optional<ControlPath> Parse(std::string_view path);
};

// "<Layout>/" and the rest, split; false when the text has no "<...>" head.
bool SplitControlPath(std::string_view path, std::string_view& layout, std::string_view& control);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace engine
