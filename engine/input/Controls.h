#pragma once
// The physical controls by number: keys, mouse buttons, gamepad buttons and
// axes, joystick hat directions. These are the numbers the devices' state
// slots use (see ControlPath.h) and the ones InputFeed takes.
//
// Keys are physical positions, not letters: the USB keyboard usage numbers
// (which SDL calls scancodes), so W is the key above S on any layout.

#include <cstdint>

namespace engine {

enum class Key : std::uint16_t {
  A = 4, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  // The digit row runs 1..9 then 0, as the keys lie.
  Digit1 = 30, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Digit0,
  Enter = 40,
  Escape = 41,
  Backspace = 42,
  Tab = 43,
  Space = 44,
  Minus = 45,
  Equals = 46,
  LeftBracket = 47,
  RightBracket = 48,
  Backslash = 49,
  Semicolon = 51,
  Quote = 52,
  Backquote = 53,
  Comma = 54,
  Period = 55,
  Slash = 56,
  CapsLock = 57,
  F1 = 58, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Insert = 73,
  Home = 74,
  PageUp = 75,
  Delete = 76,
  End = 77,
  PageDown = 78,
  RightArrow = 79,
  LeftArrow = 80,
  DownArrow = 81,
  UpArrow = 82,
  NumpadMinus = 86,
  NumpadPlus = 87,
  NumpadEnter = 88,
  Numpad1 = 89, Numpad2, Numpad3, Numpad4, Numpad5, Numpad6, Numpad7, Numpad8, Numpad9, Numpad0,
  LeftCtrl = 224,
  LeftShift = 225,
  LeftAlt = 226,
  RightCtrl = 228,
  RightShift = 229,
  RightAlt = 230,
};

enum class MouseButton : std::uint8_t { Left = 1, Middle = 2, Right = 3, Back = 4, Forward = 5 };

// Named by where they sit, since makers print different letters on them.
enum class GamepadButton : std::uint8_t {
  South, East, West, North,
  Select, Home, Start,
  LeftStickPress, RightStickPress,
  LeftShoulder, RightShoulder,
  DpadUp, DpadDown, DpadLeft, DpadRight,
  Misc, Paddle1, Paddle2, Paddle3, Paddle4, Touchpad,
  Count
};

// Sticks read -1..1 with y up, triggers 0..1.
enum class GamepadAxis : std::uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

// A joystick hat's position: these bits or'ed (up and right is the corner).
namespace hat {
inline constexpr std::uint8_t kCentred = 0, kUp = 1, kRight = 2, kDown = 4, kLeft = 8;
}

}  // namespace engine
