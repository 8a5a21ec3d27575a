#pragma once
// The input system: the one place that takes SDL's events, keeps the state of
// every input device and runs the action sets.
//
// At the start of each frame it clears the mouse's per-frame motion and wheel,
// gives newly enabled actions their first update, then polls every pending
// SDL event: each one goes to the devices it concerns; a request to quit goes
// to App::RequestQuit, a new window size to the open Window, and the mouse and
// the fingers go to the runtime's canvas system and then out as `pointers`,
// so nothing else needs to poll. Actions are updated after every key or
// button event, so a press and release between two frames still performs and
// then cancels; continuous motion (sticks, mouse motion, wheel) is summed and
// the actions see it once all events are in.
//
// Devices:
//   * one keyboard, by physical key (scancode), key repeats ignored;
//   * one mouse: buttons, motion summed over the frame (y up) and wheel; mouse
//     events that SDL makes up from touches are left out, so a finger on an
//     on-screen control does not also turn the view;
//   * every game controller (layout Gamepad) and every joystick that is not
//     one (layout Joystick), opened when plugged in and dropped when pulled,
//     while the game runs;
//   * virtual devices of any layout, which hold whatever is written to them
//     (the on-screen controls).
//
// Every action set whose map has been enabled in this runtime is updated;
// the sets are independent, each with its own enabled maps and listeners.
// Steady updates allocate nothing.
//
// Pointers: the mouse is pointer kMousePointer and moves it, but only its left
// button presses it; each finger is its own pointer, numbered by SDL's finger
// id. Mouse events that SDL makes up from touches are left out here too, so a
// finger is never seen twice. Positions are screen pixels (origin bottom-left,
// y up): the open window's, or with none the renderer's screen size, so tests
// with no window drive the canvas the same way.
//
// Tests and tools feed this system through InputFeed.h.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputDevice.h"

namespace engine {

class ActionSet;

inline constexpr int kMousePointer = -1;

struct PointerInput {
  enum class Phase : std::uint8_t { Down, Move, Up };
  Phase phase = Phase::Move;
  int pointerId = kMousePointer;
  glm::vec2 screen{0.0f};  // pixels, origin bottom-left
};

class InputSystem final : public Service {
 public:
  static constexpr ServiceOrder kServiceOrder = ServiceOrder::Input;
  InputSystem();
  ~InputSystem() override;
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  // The current runtime's input system, added when missing.
  static InputSystem& Get();

  void BeginFrame() override;

  // Every pointer down, move and up, after the devices, the actions and the
  // canvas have taken the event it came from.
  Event<const PointerInput&> pointers;

  std::span<const InputDevice> devices() const { return devices_; }
  const InputDevice* FindDevice(int id) const;
  // The physical keyboard and mouse; they are always there.
  int keyboardId() const { return keyboardId_; }
  int mouseId() const { return mouseId_; }
  // False when SDL's event, joystick or controller parts could not start;
  // then nothing is polled and only virtual devices feed the actions.
  bool sdlReady() const { return sdlReady_; }

  // A device that holds what is written to it, read like a physical one of
  // the layout (but with no stick dead zone). Returns its id.
  int AddVirtualDevice(DeviceLayout layout, std::string name = {});
  bool RemoveVirtualDevice(int id);
  // Sets the control of a virtual device so that it reads `value` (a scalar
  // control takes value.x). False for an unknown or physical device, or a
  // control of another layout.
  bool WriteControl(int deviceId, const ControlPath& control, glm::vec2 value);

 private:
  friend class ActionSet;
  // What takes SDL's events apart; only InputSystem.cpp knows SDL.
  struct Sdl;

  void Attach(ActionSet& set);
  void Detach(ActionSet& set);
  void UpdateActions(bool firstOnly);
  void OpenJoystick(int deviceIndex);
  void CloseDevice(InputDevice& d);
  InputDevice* BySdlInstance(int instance, DeviceLayout layout);
  InputDevice* ById(int id);
  int NewDevice(DeviceLayout layout, bool isVirtual, std::string name);

  bool sdlReady_ = false;
  std::vector<InputDevice> devices_;
  std::vector<ActionSet*> sets_;
  int nextId_ = 1;
  int keyboardId_ = 0;
  int mouseId_ = 0;
  int updating_ = 0;
  bool setsHaveHoles_ = false;
};

}  // namespace engine
