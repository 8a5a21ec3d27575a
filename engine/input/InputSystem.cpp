/*
 * Owns the input devices, fills their slots from SDL's event queue and runs the attached action
 * sets on them. BeginFrame drives it all: it clears the mouse's per-frame slots, updates the sets
 * on the controls as they stood, then applies the events one by one, updating the sets at once
 * after a press, a release or a device change and once more at the end for motion. Each event also
 * goes to Notify, which handles quitting, window size and pointers. Devices are passed around by
 * id because the list that holds them can move. A set and the system point at each other, and
 * Attach, Detach and the destructor keep both ends in step.
 */
#include "engine/input/InputSystem.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/input/ActionSet.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/CanvasSystem.h"

namespace engine {
namespace {

// The numbers of Controls.h are SDL's own, so slots are filled straight from events.
template <class E, class S>
constexpr bool Same(E ours, S sdls) {
  // Both sides become int because they are unrelated enum types, and some SDL values are plain
  // macros.
  return static_cast<int>(ours) == static_cast<int>(sdls);
}
// Runs of consecutive keys are checked at their ends only: if A and Z agree, so do the letters
// between them.
static_assert(Same(Key::A, SDL_SCANCODE_A) && Same(Key::Z, SDL_SCANCODE_Z) && Same(Key::Digit1, SDL_SCANCODE_1) &&
              Same(Key::Digit0, SDL_SCANCODE_0) && Same(Key::Enter, SDL_SCANCODE_RETURN) &&
              Same(Key::Escape, SDL_SCANCODE_ESCAPE) && Same(Key::Backspace, SDL_SCANCODE_BACKSPACE) &&
              Same(Key::Tab, SDL_SCANCODE_TAB) && Same(Key::Space, SDL_SCANCODE_SPACE) &&
              Same(Key::Minus, SDL_SCANCODE_MINUS) && Same(Key::Equals, SDL_SCANCODE_EQUALS) &&
              Same(Key::LeftBracket, SDL_SCANCODE_LEFTBRACKET) && Same(Key::RightBracket, SDL_SCANCODE_RIGHTBRACKET) &&
              Same(Key::Backslash, SDL_SCANCODE_BACKSLASH) && Same(Key::Semicolon, SDL_SCANCODE_SEMICOLON) &&
              Same(Key::Quote, SDL_SCANCODE_APOSTROPHE) && Same(Key::Backquote, SDL_SCANCODE_GRAVE) &&
              Same(Key::Comma, SDL_SCANCODE_COMMA) && Same(Key::Period, SDL_SCANCODE_PERIOD) &&
              Same(Key::Slash, SDL_SCANCODE_SLASH) && Same(Key::CapsLock, SDL_SCANCODE_CAPSLOCK) &&
              Same(Key::F1, SDL_SCANCODE_F1) && Same(Key::F12, SDL_SCANCODE_F12) &&
              Same(Key::Insert, SDL_SCANCODE_INSERT) && Same(Key::Home, SDL_SCANCODE_HOME) &&
              Same(Key::PageUp, SDL_SCANCODE_PAGEUP) && Same(Key::Delete, SDL_SCANCODE_DELETE) &&
              Same(Key::End, SDL_SCANCODE_END) && Same(Key::PageDown, SDL_SCANCODE_PAGEDOWN) &&
              Same(Key::RightArrow, SDL_SCANCODE_RIGHT) && Same(Key::LeftArrow, SDL_SCANCODE_LEFT) &&
              Same(Key::DownArrow, SDL_SCANCODE_DOWN) && Same(Key::UpArrow, SDL_SCANCODE_UP) &&
              Same(Key::NumpadMinus, SDL_SCANCODE_KP_MINUS) && Same(Key::NumpadPlus, SDL_SCANCODE_KP_PLUS) &&
              Same(Key::NumpadEnter, SDL_SCANCODE_KP_ENTER) && Same(Key::Numpad1, SDL_SCANCODE_KP_1) &&
              Same(Key::Numpad0, SDL_SCANCODE_KP_0) && Same(Key::LeftCtrl, SDL_SCANCODE_LCTRL) &&
              Same(Key::LeftShift, SDL_SCANCODE_LSHIFT) && Same(Key::LeftAlt, SDL_SCANCODE_LALT) &&
              Same(Key::RightCtrl, SDL_SCANCODE_RCTRL) && Same(Key::RightShift, SDL_SCANCODE_RSHIFT) &&
              Same(Key::RightAlt, SDL_SCANCODE_RALT));
static_assert(Same(MouseButton::Left, SDL_BUTTON_LEFT) && Same(MouseButton::Middle, SDL_BUTTON_MIDDLE) &&
              Same(MouseButton::Right, SDL_BUTTON_RIGHT) && Same(MouseButton::Back, SDL_BUTTON_X1) &&
              Same(MouseButton::Forward, SDL_BUTTON_X2));
// The four paddles are not listed, but they are pinned by Misc before them and Touchpad after
// them.
static_assert(Same(GamepadButton::South, SDL_CONTROLLER_BUTTON_A) &&
              Same(GamepadButton::East, SDL_CONTROLLER_BUTTON_B) &&
              Same(GamepadButton::West, SDL_CONTROLLER_BUTTON_X) &&
              Same(GamepadButton::North, SDL_CONTROLLER_BUTTON_Y) &&
              Same(GamepadButton::Select, SDL_CONTROLLER_BUTTON_BACK) &&
              Same(GamepadButton::Home, SDL_CONTROLLER_BUTTON_GUIDE) &&
              Same(GamepadButton::Start, SDL_CONTROLLER_BUTTON_START) &&
              Same(GamepadButton::LeftStickPress, SDL_CONTROLLER_BUTTON_LEFTSTICK) &&
              Same(GamepadButton::RightStickPress, SDL_CONTROLLER_BUTTON_RIGHTSTICK) &&
              Same(GamepadButton::LeftShoulder, SDL_CONTROLLER_BUTTON_LEFTSHOULDER) &&
              Same(GamepadButton::RightShoulder, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) &&
              Same(GamepadButton::DpadUp, SDL_CONTROLLER_BUTTON_DPAD_UP) &&
              Same(GamepadButton::DpadDown, SDL_CONTROLLER_BUTTON_DPAD_DOWN) &&
              Same(GamepadButton::DpadLeft, SDL_CONTROLLER_BUTTON_DPAD_LEFT) &&
              Same(GamepadButton::DpadRight, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) &&
              Same(GamepadButton::Misc, SDL_CONTROLLER_BUTTON_MISC1) &&
              Same(GamepadButton::Touchpad, SDL_CONTROLLER_BUTTON_TOUCHPAD) &&
              Same(GamepadButton::Count, SDL_CONTROLLER_BUTTON_MAX));
// SetGamepadAxis uses SDL's axis number as the slot index, so a mismatch here would send one
// axis's value to another's control.
static_assert(Same(GamepadAxis::LeftX, SDL_CONTROLLER_AXIS_LEFTX) &&
              Same(GamepadAxis::LeftY, SDL_CONTROLLER_AXIS_LEFTY) &&
              Same(GamepadAxis::RightX, SDL_CONTROLLER_AXIS_RIGHTX) &&
              Same(GamepadAxis::RightY, SDL_CONTROLLER_AXIS_RIGHTY) &&
              Same(GamepadAxis::LeftTrigger, SDL_CONTROLLER_AXIS_TRIGGERLEFT) &&
              Same(GamepadAxis::RightTrigger, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) &&
              Same(GamepadAxis::Count, SDL_CONTROLLER_AXIS_MAX));
// With equal bits, InputFeed can hand a hat value to SDL unchanged.
static_assert(Same(hat::kUp, SDL_HAT_UP) && Same(hat::kRight, SDL_HAT_RIGHT) && Same(hat::kDown, SDL_HAT_DOWN) &&
              Same(hat::kLeft, SDL_HAT_LEFT));

// The destructor passes the same mask back. SDL counts starts and stops for each part, so the two
// must match.
constexpr Uint32 kSdlParts = SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK;
// Room for every device and set a game session has; steady frames never grow them.
constexpr std::size_t kDeviceRoom = 32;
// This is starting capacity, not a limit; the vectors still grow past it.
constexpr std::size_t kSetRoom = 16;

// Sint16 reaches one step further down than up: -32768 / 32767 is slightly below -1, and the clamp
// brings it back to -1.
float StickAxis(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

// Slots are looked up rather than computed from SDL's button number. Buttons without a slot give
// -1, and Apply ignores them.
int MouseSlot(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return slots::kMouseLeft;
    case SDL_BUTTON_RIGHT: return slots::kMouseRight;
    case SDL_BUTTON_MIDDLE: return slots::kMouseMiddle;
    case SDL_BUTTON_X1: return slots::kMouseBack;
    case SDL_BUTTON_X2: return slots::kMouseForward;
    default: return -1;
  }
}

// The order up, down, left, right is the one InputDevice::Read expects of four buttons. All four
// slots are written each time, so a direction the hat has left is released: going from up-right to
// right clears up and keeps right.
void SetHat(InputDevice& d, Uint8 hat) {
  d.state[slots::kJoystickHat0 + 0] = (hat & SDL_HAT_UP) ? 1.0f : 0.0f;
  d.state[slots::kJoystickHat0 + 1] = (hat & SDL_HAT_DOWN) ? 1.0f : 0.0f;
  d.state[slots::kJoystickHat0 + 2] = (hat & SDL_HAT_LEFT) ? 1.0f : 0.0f;
  d.state[slots::kJoystickHat0 + 3] = (hat & SDL_HAT_RIGHT) ? 1.0f : 0.0f;
}

// The axis number doubles as the slot index, so the range check also guards the state array. The
// triggers' max keeps them in 0..1.
void SetGamepadAxis(InputDevice& d, int axis, Sint16 raw) {
  if (axis < 0 || axis >= slots::kGamepadAxes) return;
  float v = StickAxis(raw);
  if (axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY) v = -v;  // y up
  if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) v = std::max(v, 0.0f);
  d.state[static_cast<std::size_t>(axis)] = v;
}

// Only axis 1 is flipped, being the vertical one of the first stick; further axes keep SDL's sign.
void SetJoystickAxis(InputDevice& d, int axis, Sint16 raw) {
  if (axis < 0 || axis >= slots::kJoystickAxes) return;
  const float v = StickAxis(raw);
  d.state[static_cast<std::size_t>(axis)] = axis == 1 ? -v : v;  // y up
}

}  // namespace

// If SDL fails to start, the object is still usable: BeginFrame skips polling but goes on updating
// the action sets, so virtual devices keep working.
InputSystem::InputSystem() {
  devices_.reserve(kDeviceRoom);
  sets_.reserve(kSetRoom);
  if (SDL_InitSubSystem(kSdlParts) == 0) {
    sdlReady_ = true;
  } else {
    LogError(std::string("input: SDL could not start its event and controller parts (") + SDL_GetError() +
             "); only virtual devices will work");
  }
  // Apply looks these two up by id and uses the result without a null check. That holds because
  // they are never removed: RemoveVirtualDevice refuses physical devices, and removal events match
  // on an SDL instance id, which these two leave at -1.
  keyboardId_ = NewDevice(DeviceLayout::Keyboard, false, "Keyboard");
  mouseId_ = NewDevice(DeviceLayout::Mouse, false, "Mouse");
  // Controllers already plugged in arrive as device-added events at the first poll.
}

// Sets still attached lose their pointer back to this system, so they don't reach for it
// afterwards. Devices are closed before SDL's parts are shut down, since closing needs them
// running.
InputSystem::~InputSystem() {
  for (ActionSet* s : sets_)
    if (s) s->system_ = nullptr;
  for (InputDevice& d : devices_) CloseDevice(d);
  devices_.clear();
  if (sdlReady_) SDL_QuitSubSystem(kSdlParts);
}

// The first call in a runtime creates the system as one of its services; later calls return that
// same one.
InputSystem& InputSystem::Get() {
  Runtime& rt = CurrentRuntime();
  if (auto* s = rt.service<InputSystem>()) return *s;
  return rt.AddService<InputSystem>();
}

// --- devices ------------------------------------------------------------------

int InputSystem::NewDevice(DeviceLayout layout, bool isVirtual, std::string name) {
  // Adding an element can move the whole vector, so the id is returned and not a reference. The
  // counter only goes up, so the id of a removed device is not handed out again.
  InputDevice& d = devices_.emplace_back();
  d.id = nextId_++;
  d.layout = layout;
  d.isVirtual = isVirtual;
  d.name = std::move(name);
  return d.id;
}

// The pointer holds only until a device is added or removed.
InputDevice* InputSystem::ById(int id) {
  for (InputDevice& d : devices_)
    if (d.id == id) return &d;
  return nullptr;
}

const InputDevice* InputSystem::FindDevice(int id) const {
  for (const InputDevice& d : devices_)
    if (d.id == id) return &d;
  return nullptr;
}

// The layout has to match as well as the instance. A pad opened as Gamepad is not found when
// Joystick is asked for, which is how its raw joystick events get dropped.
InputDevice* InputSystem::BySdlInstance(int instance, DeviceLayout layout) {
  for (InputDevice& d : devices_)
    if (!d.isVirtual && d.sdlInstance == instance && d.layout == layout) return &d;
  return nullptr;
}

// Returns the new device's id, which WriteControl and RemoveVirtualDevice take.
int InputSystem::AddVirtualDevice(DeviceLayout layout, std::string name) {
  if (name.empty()) name = std::string("Virtual ") + LayoutName(layout);
  return NewDevice(layout, true, std::move(name));
}

// Returns false for an unknown id and for a physical device, whose lifetime follows SDL's added
// and removed events.
bool InputSystem::RemoveVirtualDevice(int id) {
  auto it = std::find_if(devices_.begin(), devices_.end(), [id](const InputDevice& d) { return d.id == id; });
  if (it == devices_.end() || !it->isVirtual) return false;
  devices_.erase(it);
  return true;
}

// The layouts must agree because a slot number means a different control in each one. Only the
// state changes here; the actions notice at their next update.
bool InputSystem::WriteControl(int deviceId, const ControlPath& control, glm::vec2 value) {
  InputDevice* d = ById(deviceId);
  if (!d || !d->isVirtual || d->layout != control.layout) return false;
  d->Write(control, value);
  return true;
}

// Takes a place in SDL's device list, valid only for now, and turns it into the instance id by
// which later events name the device.
void InputSystem::OpenJoystick(int deviceIndex) {
  const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  // A negative id means the index no longer names a device, for example one pulled out before its
  // event was read.
  if (instance < 0) return;
  for (const InputDevice& d : devices_)
    if (!d.isVirtual && d.sdlInstance == instance) return;  // already open

  // SDL says yes only for devices it has a controller mapping for. The rest are opened as plain
  // joysticks below, with numbered axes and buttons.
  if (SDL_IsGameController(deviceIndex)) {
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
      LogWarning(std::string("input: a game controller could not be opened: ") + SDL_GetError());
      return;
    }
    const char* name = SDL_GameControllerName(c);
    // The lookup can't fail, as the device was added in the same expression. SDL may have no name
    // to give, hence the fallback.
    InputDevice& d = *ById(NewDevice(DeviceLayout::Gamepad, false, name ? name : "Gamepad"));
    d.sdlInstance = instance;
    // A trigger already held when the pad is plugged in counts from the start.
    for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a)
      SetGamepadAxis(d, a, SDL_GameControllerGetAxis(c, static_cast<SDL_GameControllerAxis>(a)));
    // Bounded both by SDL's button count and by the slots the layout has, so the state array is
    // not overrun.
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX && slots::kGamepadButton0 + b < slots::kGamepadCount; ++b)
      d.state[static_cast<std::size_t>(slots::kGamepadButton0 + b)] =
          SDL_GameControllerGetButton(c, static_cast<SDL_GameControllerButton>(b)) ? 1.0f : 0.0f;
    return;
  }
  SDL_Joystick* j = SDL_JoystickOpen(deviceIndex);
  if (!j) {
    LogWarning(std::string("input: a joystick could not be opened: ") + SDL_GetError());
    return;
  }
  const char* name = SDL_JoystickName(j);
  InputDevice& d = *ById(NewDevice(DeviceLayout::Joystick, false, name ? name : "Joystick"));
  d.sdlInstance = instance;
  // Axes and buttons beyond the layout's slots are left out, here and again when their events
  // arrive.
  const int axes = std::min(SDL_JoystickNumAxes(j), slots::kJoystickAxes);
  for (int a = 0; a < axes; ++a) SetJoystickAxis(d, a, SDL_JoystickGetAxis(j, a));
  const int buttons = std::min(SDL_JoystickNumButtons(j), slots::kJoystickButtons);
  for (int b = 0; b < buttons; ++b)
    d.state[static_cast<std::size_t>(slots::kJoystickButton0 + b)] = SDL_JoystickGetButton(j, b) ? 1.0f : 0.0f;
  // Only the first hat has slots.
  if (SDL_JoystickNumHats(j) > 0) SetHat(d, SDL_JoystickGetHat(j, 0));
}

// SDL keeps what was opened findable by its instance id until it is closed,
// even after the device is pulled out.
void InputSystem::CloseDevice(InputDevice& d) {
  // Virtual devices, the keyboard and the mouse have nothing open in SDL.
  if (d.isVirtual || d.sdlInstance < 0) return;
  // A controller has to be closed through the controller call, matching how OpenJoystick opened
  // it.
  if (d.layout == DeviceLayout::Gamepad) {
    if (SDL_GameController* c = SDL_GameControllerFromInstanceID(d.sdlInstance)) SDL_GameControllerClose(c);
  } else if (SDL_Joystick* j = SDL_JoystickFromInstanceID(d.sdlInstance)) {
    SDL_JoystickClose(j);
  }
  // Makes a second call for the same device do nothing.
  d.sdlInstance = -1;
}

// --- events -------------------------------------------------------------------

struct InputSystem::Sdl {
  // Applies one event to the devices; true when it changed a key, a button or
  // the devices themselves, which the actions must see at once.
  static bool Apply(InputSystem& in, const SDL_Event& e);
  // What the event means beyond the devices: a quit, a new window size, a pointer.
  static void Notify(InputSystem& in, const SDL_Event& e);
};

namespace {

// SDL's window point (origin top-left, y down) as a screen pixel.
glm::vec2 WindowToScreen(float x, float y) {
  if (const Window* w = Window::Current()) return w->ToScreen({x, y});
  // Without a window only the y flip is done: on a screen 720 high, y = 20 becomes 700.
  return {x, static_cast<float>(Renderer::CurrentScreenSize().y) - y};
}

// A canvas that nobody has made yet has nothing under any pointer, so none is
// made here.
void Deliver(Event<const PointerInput&>& listeners, const PointerInput& p) {
  // There may be no runtime at all, in which case only the listeners are told.
  const Runtime* rt = Runtime::Current();
  if (CanvasSystem* canvas = rt ? rt->service<CanvasSystem>() : nullptr) {
    switch (p.phase) {
      case PointerInput::Phase::Down: canvas->PointerDown(p.pointerId, p.screen); break;
      case PointerInput::Phase::Move: canvas->PointerMove(p.pointerId, p.screen); break;
      case PointerInput::Phase::Up: canvas->PointerUp(p.pointerId, p.screen); break;
    }
  }
  // The canvas has handled the pointer by the time listeners hear of it.
  listeners.Invoke(p);
}

}  // namespace

bool InputSystem::Sdl::Apply(InputSystem& in, const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A repeat changes nothing, since the slot already reads 1 from the first press.
      if (e.key.repeat) return false;
      const int code = static_cast<int>(e.key.keysym.scancode);
      // Scancode 0 is SDL's unknown key; codes past the keyboard's slots would fall outside its
      // layout.
      if (code <= 0 || code >= slots::kKeyboardCount) return false;
      InputDevice* kb = in.ById(in.keyboardId_);
      kb->state[static_cast<std::size_t>(code)] = e.type == SDL_KEYDOWN ? 1.0f : 0.0f;
      return true;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      InputDevice* m = in.ById(in.mouseId_);
      // Motion is summed because several events can arrive in one frame: moves of 3 and 4 read as
      // 7. Returning false leaves the total to the update after the loop, though a press in
      // between makes the actions see the sum so far.
      m->state[slots::kMouseDeltaX] += static_cast<float>(e.motion.xrel);
      m->state[slots::kMouseDeltaY] -= static_cast<float>(e.motion.yrel);  // y up
      return false;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return false;
      const int slot = MouseSlot(e.button.button);
      if (slot < 0) return false;
      in.ById(in.mouseId_)->state[static_cast<std::size_t>(slot)] = e.type == SDL_MOUSEBUTTONDOWN ? 1.0f : 0.0f;
      return true;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
      // With reversed ("natural") scrolling SDL delivers negated amounts and marks them flipped;
      // this turns them back.
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      InputDevice* m = in.ById(in.mouseId_);
      m->state[slots::kMouseScrollX] += flip * e.wheel.preciseX;
      m->state[slots::kMouseScrollY] += flip * e.wheel.preciseY;
      return false;
    }
    // For an added device, `which` is an index into SDL's list; in the removed event below it is
    // the instance id.
    case SDL_JOYDEVICEADDED:
      // Game controllers arrive here too; OpenJoystick tells them apart.
      in.OpenJoystick(e.jdevice.which);
      return true;
    case SDL_JOYDEVICEREMOVED: {
      auto it = std::find_if(in.devices_.begin(), in.devices_.end(), [&](const InputDevice& d) {
        return !d.isVirtual && d.sdlInstance == e.jdevice.which;
      });
      // The device was never opened here, so no action can depend on it.
      if (it == in.devices_.end()) return false;
      // Closing needs the device's instance id and layout, so it comes before the erase.
      in.CloseDevice(*it);
      in.devices_.erase(it);
      return true;  // whatever it held is released
    }
    case SDL_CONTROLLERAXISMOTION:
      // Axis events only store the newest value. A burst within one frame costs no extra action
      // updates, and the one after the loop sees where the axis ended up.
      if (InputDevice* d = in.BySdlInstance(e.caxis.which, DeviceLayout::Gamepad))
        SetGamepadAxis(*d, e.caxis.axis, e.caxis.value);
      return false;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      InputDevice* d = in.BySdlInstance(e.cbutton.which, DeviceLayout::Gamepad);
      // SDL's button number is unsigned, so only the upper end needs checking.
      const int slot = slots::kGamepadButton0 + e.cbutton.button;
      if (!d || slot >= slots::kGamepadCount) return false;
      d->state[static_cast<std::size_t>(slot)] = e.type == SDL_CONTROLLERBUTTONDOWN ? 1.0f : 0.0f;
      return true;
    }
    // A game controller's raw joystick events are not wanted: its layout is
    // Gamepad, read through the events above.
    case SDL_JOYAXISMOTION:
      if (InputDevice* d = in.BySdlInstance(e.jaxis.which, DeviceLayout::Joystick))
        SetJoystickAxis(*d, e.jaxis.axis, e.jaxis.value);
      return false;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP: {
      InputDevice* d = in.BySdlInstance(e.jbutton.which, DeviceLayout::Joystick);
      if (!d || e.jbutton.button >= slots::kJoystickButtons) return false;
      d->state[static_cast<std::size_t>(slots::kJoystickButton0 + e.jbutton.button)] =
          e.type == SDL_JOYBUTTONDOWN ? 1.0f : 0.0f;
      return true;
    }
    case SDL_JOYHATMOTION: {
      InputDevice* d = in.BySdlInstance(e.jhat.which, DeviceLayout::Joystick);
      // Further hats have no slots and would otherwise overwrite the first one's.
      if (!d || e.jhat.hat != 0) return false;
      SetHat(*d, e.jhat.value);
      return true;
    }
    default:
      return false;
  }
}

// Runs after Apply and any action update that it caused, so action listeners hear of a click
// before the canvas and pointer listeners do.
void InputSystem::Sdl::Notify(InputSystem& in, const SDL_Event& e) {
  using Phase = PointerInput::Phase;
  switch (e.type) {
    case SDL_QUIT:
      App::RequestQuit();
      return;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        if (Window* w = Window::Current()) w->Resize(e.window.data1, e.window.data2);
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Only the left button acts as a pointer. Touch-made clicks are skipped because the finger
      // events below report the same touch, which would otherwise arrive twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      Deliver(in.pointers, {e.type == SDL_MOUSEBUTTONDOWN ? Phase::Down : Phase::Up, kMousePointer,
                            WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
      return;
    // Moves are delivered whether or not a button is down.
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      Deliver(in.pointers, {Phase::Move, kMousePointer,
                            WindowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))});
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // A finger's position is a fraction of the window.
      const glm::vec2 size(Renderer::CurrentScreenSize());
      const Phase phase = e.type == SDL_FINGERDOWN ? Phase::Down : e.type == SDL_FINGERUP ? Phase::Up : Phase::Move;
      // SDL's finger ids are 64 bits wide; the mask keeps the low 31, so the pointer id fits an
      // int and is not negative. On an 800 by 600 screen a finger at (0.25, 0.1) lands at (200,
      // 540).
      Deliver(in.pointers, {phase, static_cast<int>(e.tfinger.fingerId & 0x7fffffff),
                            {e.tfinger.x * size.x, (1.0f - e.tfinger.y) * size.y}});
      return;
    }
    default:
      return;
  }
}

// The order matters: last frame's mouse motion must be gone before any action reads the mouse, and
// the first update must run before the queue is read.
void InputSystem::BeginFrame() {
  // Mouse motion and wheel are what happened during this frame.
  for (InputDevice& d : devices_) {
    // A virtual mouse keeps its values until whoever writes to it changes them.
    if (d.layout != DeviceLayout::Mouse || d.isVirtual) continue;
    d.state[slots::kMouseDeltaX] = d.state[slots::kMouseDeltaY] = 0.0f;
    d.state[slots::kMouseScrollX] = d.state[slots::kMouseScrollY] = 0.0f;
  }
  // Maps enabled since the last update see the controls as they were when
  // they were enabled, before this frame's events change them.
  UpdateActions(true);
  if (sdlReady_) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      // Updating per press keeps quick taps: if a key goes down and up within one frame, the
      // actions see 1 and then 0, where a single update at the end would see only 0.
      if (Sdl::Apply(*this, e)) UpdateActions(false);
      Sdl::Notify(*this, e);
    }
  }
  // Picks up what Apply only stored, such as mouse motion, the wheel and analog axes. It runs even
  // with an empty queue or without SDL.
  UpdateActions(false);
}

// --- action sets --------------------------------------------------------------

void InputSystem::Attach(ActionSet& set) {
  // Attaching a set twice leaves one entry, so it isn't updated twice per pass.
  if (std::find(sets_.begin(), sets_.end(), &set) == sets_.end()) sets_.push_back(&set);
  set.system_ = this;
}

void InputSystem::Detach(ActionSet& set) {
  auto it = std::find(sets_.begin(), sets_.end(), &set);
  if (it != sets_.end()) {
    // A listener may detach a set in the middle of an update. Erasing would shift the later sets
    // down, and the loop in UpdateActions would skip one and run past the end.
    if (updating_ > 0) {
      *it = nullptr;  // the update in progress skips it; compacted afterwards
      setsHaveHoles_ = true;
    } else {
      sets_.erase(it);
    }
  }
  set.system_ = nullptr;
}

void InputSystem::UpdateActions(bool firstOnly) {
  // A counter rather than a flag, so if updates ever nest, only the outermost one compacts the
  // list.
  ++updating_;
  // Sets attached by listeners during this update wait for the next one.
  const std::size_t n = sets_.size();
  // Walks by index and reads each entry afresh: a listener that attaches a set may make the vector
  // reallocate, and one that detaches a set leaves a null here. The list can't shrink below n
  // meanwhile, because Detach doesn't erase during an update.
  for (std::size_t i = 0; i < n; ++i)
    if (ActionSet* s = sets_[i]) s->Update(*this, firstOnly);
  --updating_;
  if (updating_ == 0 && setsHaveHoles_) {
    std::erase(sets_, nullptr);
    setsHaveHoles_ = false;
  }
}

}  // namespace engine
