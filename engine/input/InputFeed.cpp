/*
 * Builds SDL events by hand and pushes them on SDL's queue, while pads go through SDL's virtual
 * joysticks, from which SDL makes the events itself. Each event starts zeroed and only the fields
 * that matter are filled in. A pad is remembered by its instance id, and each setter looks the
 * joystick up again, so calls after Unplug do nothing.
 */
#include "engine/input/InputFeed.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// SDL copies the event into its queue, so callers can pass a local.
void Push(SDL_Event& e) {
  e.common.timestamp = SDL_GetTicks();
  SDL_PushEvent(&e);
}

// Only the scancode identifies the key; the layout-dependent key symbol stays 0.
void KeyEvent(Key key, bool down, bool repeat) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.scancode = static_cast<SDL_Scancode>(key);
  Push(e);
}

// InputSystem recognises touch-made mouse events by this id and skips them.
Uint32 MouseId(MouseSource source) { return source == MouseSource::Touch ? SDL_TOUCH_MOUSEID : 0; }

void FingerEvent(Uint32 type, std::int64_t finger, glm::vec2 at) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = finger;
  e.tfinger.x = at.x;
  e.tfinger.y = at.y;
  e.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
  Push(e);
}

// Clamping first keeps the result inside Sint16: 1 gives 32767 and -1 gives -32767, matching the
// division by 32767 on the reading side.
Sint16 RawValue(float v) { return static_cast<Sint16>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)); }

}  // namespace

void InputFeed::SetKey(Key key, bool down) { KeyEvent(key, down, false); }
void InputFeed::RepeatKey(Key key) { KeyEvent(key, true, true); }

void InputFeed::SetMouseButton(MouseButton button, bool down, glm::ivec2 at, MouseSource source) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.which = MouseId(source);
  e.button.button = static_cast<Uint8>(button);
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = at.x;
  e.button.y = at.y;
  Push(e);
}

// The relative motion ends up in the mouse's delta slots, the position in the pointer events;
// neither is derived from the other.
void InputFeed::MoveMouse(glm::ivec2 by, glm::ivec2 at, MouseSource source) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = MouseId(source);
  e.motion.xrel = by.x;
  e.motion.yrel = by.y;
  e.motion.x = at.x;
  e.motion.y = at.y;
  Push(e);
}

void InputFeed::ScrollWheel(glm::vec2 by) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  // SDL carries the wheel twice. The cast drops fractions, so 0.5 is 0 here and survives only in
  // the precise fields, which are the ones InputSystem reads.
  e.wheel.x = static_cast<Sint32>(by.x);
  e.wheel.y = static_cast<Sint32>(by.y);
  e.wheel.preciseX = by.x;
  e.wheel.preciseY = by.y;
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  Push(e);
}

void InputFeed::FingerDown(std::int64_t finger, glm::vec2 at) { FingerEvent(SDL_FINGERDOWN, finger, at); }
void InputFeed::FingerMove(std::int64_t finger, glm::vec2 at) { FingerEvent(SDL_FINGERMOTION, finger, at); }
void InputFeed::FingerUp(std::int64_t finger, glm::vec2 at) { FingerEvent(SDL_FINGERUP, finger, at); }

void InputFeed::Quit() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  Push(e);
}

void InputFeed::ResizeWindow(glm::ivec2 size) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  e.window.data1 = size.x;
  e.window.data2 = size.y;
  Push(e);
}

int InputFeed::Pending() {
  // Peeking with no buffer counts the events and leaves them queued; SDL's -1 for an error becomes
  // 0.
  return std::max(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 0);
}

// This covers every event type, including device-added events that no update has read yet.
void InputFeed::Clear() { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }

// --- pads ---------------------------------------------------------------------

namespace {

int Attach(SDL_JoystickType type, int axes, int buttons, int hats) {
  const int index = SDL_JoystickAttachVirtual(type, axes, buttons, hats);
  if (index < 0) return -1;
  // Held open by the feed, so values can be set before the game opens it.
  if (!SDL_JoystickOpen(index)) {
    SDL_JoystickDetachVirtual(index);
    return -1;
  }
  // The index is only a place in SDL's current list and shifts as devices come and go, so the
  // lasting instance id is kept instead.
  return SDL_JoystickGetDeviceInstanceID(index);
}

}  // namespace

InputFeed::Joystick::Joystick(int axes, int buttons, int hats)
    : instance_(Attach(SDL_JOYSTICK_TYPE_UNKNOWN, axes, buttons, hats)) {}

// With SDL's full axis and button counts, GamepadAxis and GamepadButton values serve directly as
// raw indexes. The D-pad is made of buttons, so no hat is needed.
InputFeed::Joystick::Joystick(AsGamepad)
    : instance_(Attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0)) {}

void InputFeed::Joystick::RawAxis(int axis, float value) {
  if (SDL_Joystick* j = SDL_JoystickFromInstanceID(instance_)) SDL_JoystickSetVirtualAxis(j, axis, RawValue(value));
}

// SetJoystickAxis flips axis 1 back, so 0.5 up is sent as -0.5 and read as 0.5.
void InputFeed::Joystick::Axis(int axis, float value) { RawAxis(axis, axis == 1 ? -value : value); }

void InputFeed::Joystick::Stick(glm::vec2 v) {
  Axis(0, v.x);
  Axis(1, v.y);
}

void InputFeed::Joystick::Button(int button, bool down) {
  if (SDL_Joystick* j = SDL_JoystickFromInstanceID(instance_)) SDL_JoystickSetVirtualButton(j, button, down ? 1 : 0);
}

void InputFeed::Joystick::Hat(std::uint8_t directions) {
  if (SDL_Joystick* j = SDL_JoystickFromInstanceID(instance_)) SDL_JoystickSetVirtualHat(j, 0, directions);
}

// Calling this again has no effect, which lets the destructor call it after an explicit Unplug.
// Detaching needs a device index, so the list is searched for the one that now has this instance
// id.
void InputFeed::Joystick::Unplug() {
  if (instance_ < 0) return;
  if (SDL_Joystick* j = SDL_JoystickFromInstanceID(instance_)) SDL_JoystickClose(j);
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == instance_) SDL_JoystickDetachVirtual(i);
  instance_ = -1;
}

void InputFeed::Gamepad::Axis(GamepadAxis axis, float value) {
  // SDL's sticks point down, and its triggers take the axis's whole range:
  // -1 is released, 1 pulled all the way.
  const bool y = axis == GamepadAxis::LeftY || axis == GamepadAxis::RightY;
  const bool trigger = axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger;
  // A trigger at 0 is sent as -1, at 0.5 as 0 and at 1 as 1. RawAxis is used because the base's
  // Axis would flip axis 1 a second time.
  RawAxis(static_cast<int>(axis), y ? -value : trigger ? 2.0f * std::clamp(value, 0.0f, 1.0f) - 1.0f : value);
}

void InputFeed::Gamepad::LeftStick(glm::vec2 v) {
  Axis(GamepadAxis::LeftX, v.x);
  Axis(GamepadAxis::LeftY, v.y);
}

void InputFeed::Gamepad::RightStick(glm::vec2 v) {
  Axis(GamepadAxis::RightX, v.x);
  Axis(GamepadAxis::RightY, v.y);
}

void InputFeed::Gamepad::Button(GamepadButton button, bool down) {
  // Gamepad's own Button hides the inherited one, so the base has to be named.
  Joystick::Button(static_cast<int>(button), down);
}

}  // namespace engine
