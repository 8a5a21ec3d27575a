#pragma once
// Feeding the input system the way a player would: events put on SDL's queue
// and virtual SDL joysticks that SDL itself reports as a game controller or a
// plain joystick, all through the engine's InputFeed. Short names for the
// tests; nothing here touches the input system.

#include "engine/input/InputFeed.h"

namespace sdlinput {

inline void Key(engine::Key code, bool down, bool repeat = false) {
  if (repeat && down)
    engine::InputFeed::RepeatKey(code);
  else
    engine::InputFeed::SetKey(code, down);
}
inline void Press(engine::Key code) { Key(code, true); }
inline void Release(engine::Key code) { Key(code, false); }

// SDL's screen convention: y grows downwards.
inline void MouseMotion(int dx, int dy, engine::MouseSource from = engine::MouseSource::Mouse) {
  engine::InputFeed::MoveMouse({dx, dy}, glm::ivec2(0), from);
}

inline void MouseButton(engine::MouseButton button, bool down, engine::MouseSource from = engine::MouseSource::Mouse) {
  engine::InputFeed::SetMouseButton(button, down, glm::ivec2(0), from);
}

inline void Wheel(float x, float y) { engine::InputFeed::ScrollWheel({x, y}); }

// A game controller. Like every fed pad it must be made after the input
// system (which starts SDL's joystick part) and dropped before it.
class VirtualPad : public engine::InputFeed::Gamepad {
 public:
  using Gamepad::LeftStick;
  void LeftStick(float x, float y) { Gamepad::LeftStick({x, y}); }
};

// A joystick that is not a game controller: two axes, four buttons, a hat.
class VirtualStick : public engine::InputFeed::Joystick {
 public:
  VirtualStick() : Joystick(2, 4, 1) {}
  void Move(float x, float y) { Stick({x, y}); }
};

}  // namespace sdlinput
