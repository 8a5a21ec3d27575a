#pragma once
// Feeding the input system as a player would, for tests, benchmarks and
// tools: each call puts one event on SDL's queue, the one the input system
// reads its devices from, so what follows is just what a real key, mouse,
// finger or pad would cause at the next input update (actions, pointers to
// the canvas, a quit, a new window size). The virtual pads are SDL's own
// virtual joysticks, which SDL reports like plugged-in devices.
//
// The input system must exist first: it starts SDL's event and joystick
// parts, and events pushed before then are lost.
//
// Positions are window points as SDL reports them: origin top-left, y down,
// in window units; fingers as fractions of the window (0..1, y down).

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/input/Controls.h"

namespace engine {

// SDL makes mouse events up from touches too; the input system leaves those out.
enum class MouseSource : std::uint8_t { Mouse, Touch };

struct InputFeed {
  static void SetKey(Key key, bool down);
  // A key held long enough for the system to repeat it.
  static void RepeatKey(Key key);

  static void SetMouseButton(MouseButton button, bool down, glm::ivec2 at = glm::ivec2(0),
                             MouseSource source = MouseSource::Mouse);
  // The mouse moved by `by` and is now at `at`.
  static void MoveMouse(glm::ivec2 by, glm::ivec2 at = glm::ivec2(0), MouseSource source = MouseSource::Mouse);
  // Notches of the wheel, fractions for smooth wheels; y away from the user.
  static void ScrollWheel(glm::vec2 by);

  static void FingerDown(std::int64_t finger, glm::vec2 at);
  static void FingerMove(std::int64_t finger, glm::vec2 at);
  static void FingerUp(std::int64_t finger, glm::vec2 at);

  // The window's close button.
  static void Quit();
  // The user dragged the window's edge to this size (window units).
  static void ResizeWindow(glm::ivec2 size);

  // Events waiting for the next input update.
  static int Pending();
  // Drops every waiting event.
  static void Clear();

  // A device plugged into SDL: it arrives with the next update, and a value
  // set on it is read at the update after it is set. Pulled out by Unplug or
  // when it goes, which must be before the input system goes.
  class Joystick {
   public:
    Joystick(int axes, int buttons, int hats);
    ~Joystick() { Unplug(); }
    Joystick(const Joystick&) = delete;
    Joystick& operator=(const Joystick&) = delete;

    bool ok() const { return instance_ >= 0; }
    // -1..1 as the game reads it: axis 1 is up-positive.
    void Axis(int axis, float value);
    // Axes 0 and 1 as one stick, y up.
    void Stick(glm::vec2 v);
    void Button(int button, bool down);
    // The first hat: hat::kUp, hat::kRight, ... or'ed.
    void Hat(std::uint8_t directions);
    void Unplug();

   protected:
    struct AsGamepad {};
    explicit Joystick(AsGamepad);
    void RawAxis(int axis, float value);  // SDL's sign: y down

   private:
    int instance_ = -1;
  };

  // A game controller, its axes and buttons mapped one to one.
  class Gamepad : private Joystick {
   public:
    Gamepad() : Joystick(AsGamepad{}) {}
    using Joystick::ok;
    using Joystick::Unplug;
    // Sticks -1..1 with y up, triggers 0..1.
    void Axis(GamepadAxis axis, float value);
    void LeftStick(glm::vec2 v);
    void RightStick(glm::vec2 v);
    void Button(GamepadButton button, bool down);
  };
};

}  // namespace engine
