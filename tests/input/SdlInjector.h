#pragma once
// Feeding the input system the way a player would: SDL events pushed onto
// SDL's queue, and virtual SDL joysticks that SDL itself reports as a game
// controller or a plain joystick. Nothing here touches the input system.

#include <SDL.h>

#include <cmath>

namespace sdlinput {

inline void Key(SDL_Scancode code, bool down, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.scancode = code;
  SDL_PushEvent(&e);
}
inline void Press(SDL_Scancode code) { Key(code, true); }
inline void Release(SDL_Scancode code) { Key(code, false); }

// SDL's screen convention: y grows downwards.
inline void MouseMotion(int dx, int dy, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.xrel = dx;
  e.motion.yrel = dy;
  SDL_PushEvent(&e);
}

inline void MouseButton(Uint8 button, bool down, Uint32 which = 0) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.which = which;
  e.button.button = button;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  SDL_PushEvent(&e);
}

inline void Wheel(float x, float y) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.which = 0;
  e.wheel.x = static_cast<Sint32>(x);
  e.wheel.y = static_cast<Sint32>(y);
  e.wheel.preciseX = x;
  e.wheel.preciseY = y;
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  SDL_PushEvent(&e);
}

// A virtual SDL joystick. SDL reports it like a plugged-in device: it arrives
// with the next poll, and its values change at the poll after they are set.
// Must be made after the input system (which starts SDL's joystick part) and
// dropped before it.
class VirtualJoystick {
 public:
  VirtualJoystick(SDL_JoystickType type, int axes, int buttons, int hats) {
    const int index = SDL_JoystickAttachVirtual(type, axes, buttons, hats);
    if (index >= 0) {
      joystick_ = SDL_JoystickOpen(index);
      instance_ = SDL_JoystickGetDeviceInstanceID(index);
    }
  }
  ~VirtualJoystick() { Unplug(); }
  VirtualJoystick(const VirtualJoystick&) = delete;
  VirtualJoystick& operator=(const VirtualJoystick&) = delete;

  bool ok() const { return joystick_ != nullptr; }

  // Stick values in -1..1 with y up, as the game reads them.
  void Axis(int axis, float v) {
    SDL_JoystickSetVirtualAxis(joystick_, axis, static_cast<Sint16>(std::lround(std::fmax(-1.0f, std::fmin(1.0f, v)) * 32767.0f)));
  }
  void Stick(int axisX, int axisY, float x, float y) {
    Axis(axisX, x);
    Axis(axisY, -y);  // SDL's y points down
  }
  void Button(int button, bool down) { SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0); }
  void Hat(Uint8 value) { SDL_JoystickSetVirtualHat(joystick_, 0, value); }

  void Unplug() {
    if (!joystick_) return;
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == instance_) SDL_JoystickDetachVirtual(i);
  }

 private:
  SDL_Joystick* joystick_ = nullptr;
  SDL_JoystickID instance_ = -1;
};

// A game controller: SDL maps its axes and buttons one to one onto the
// controller axes and buttons.
class VirtualPad : public VirtualJoystick {
 public:
  VirtualPad() : VirtualJoystick(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0) {}
  void LeftStick(float x, float y) { Stick(SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY, x, y); }
  void Button(SDL_GameControllerButton b, bool down) { VirtualJoystick::Button(static_cast<int>(b), down); }
};

// A joystick that is not a game controller: two axes, four buttons, a hat.
class VirtualStick : public VirtualJoystick {
 public:
  VirtualStick() : VirtualJoystick(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 4, 1) {}
  void Move(float x, float y) { Stick(0, 1, x, y); }
};

}  // namespace sdlinput
