#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/ActionSet.h"

namespace engine {
namespace {

constexpr Uint32 kSdlParts = SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK;
// Room for every device and set a game session has; steady frames never grow them.
constexpr std::size_t kDeviceRoom = 32;
constexpr std::size_t kSetRoom = 16;

float StickAxis(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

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

void SetHat(InputDevice& d, Uint8 hat) {
  d.state[slots::kJoystickHat0 + 0] = (hat & SDL_HAT_UP) ? 1.0f : 0.0f;
  d.state[slots::kJoystickHat0 + 1] = (hat & SDL_HAT_DOWN) ? 1.0f : 0.0f;
  d.state[slots::kJoystickHat0 + 2] = (hat & SDL_HAT_LEFT) ? 1.0f : 0.0f;
  d.state[slots::kJoystickHat0 + 3] = (hat & SDL_HAT_RIGHT) ? 1.0f : 0.0f;
}

void SetGamepadAxis(InputDevice& d, int axis, Sint16 raw) {
  if (axis < 0 || axis >= slots::kGamepadAxes) return;
  float v = StickAxis(raw);
  if (axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY) v = -v;  // y up
  if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) v = std::max(v, 0.0f);
  d.state[static_cast<std::size_t>(axis)] = v;
}

void SetJoystickAxis(InputDevice& d, int axis, Sint16 raw) {
  if (axis < 0 || axis >= slots::kJoystickAxes) return;
  const float v = StickAxis(raw);
  d.state[static_cast<std::size_t>(axis)] = axis == 1 ? -v : v;  // y up
}

}  // namespace

InputSystem::InputSystem() {
  devices_.reserve(kDeviceRoom);
  sets_.reserve(kSetRoom);
  if (SDL_InitSubSystem(kSdlParts) == 0) {
    sdlReady_ = true;
  } else {
    LogError(std::string("input: SDL could not start its event and controller parts (") + SDL_GetError() +
             "); only virtual devices will work");
  }
  keyboardId_ = NewDevice(DeviceLayout::Keyboard, false, "Keyboard");
  mouseId_ = NewDevice(DeviceLayout::Mouse, false, "Mouse");
  // Controllers already plugged in arrive as device-added events at the first poll.
}

InputSystem::~InputSystem() {
  for (ActionSet* s : sets_)
    if (s) s->system_ = nullptr;
  for (InputDevice& d : devices_) CloseDevice(d);
  devices_.clear();
  if (sdlReady_) SDL_QuitSubSystem(kSdlParts);
}

InputSystem& InputSystem::Get() {
  Runtime& rt = CurrentRuntime();
  if (auto* s = rt.service<InputSystem>()) return *s;
  return rt.AddService<InputSystem>();
}

// --- devices ------------------------------------------------------------------

int InputSystem::NewDevice(DeviceLayout layout, bool isVirtual, std::string name) {
  InputDevice& d = devices_.emplace_back();
  d.id = nextId_++;
  d.layout = layout;
  d.isVirtual = isVirtual;
  d.name = std::move(name);
  return d.id;
}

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

InputDevice* InputSystem::BySdlInstance(SDL_JoystickID instance, DeviceLayout layout) {
  for (InputDevice& d : devices_)
    if (!d.isVirtual && d.sdlInstance == instance && d.layout == layout) return &d;
  return nullptr;
}

int InputSystem::AddVirtualDevice(DeviceLayout layout, std::string name) {
  if (name.empty()) name = std::string("Virtual ") + LayoutName(layout);
  return NewDevice(layout, true, std::move(name));
}

bool InputSystem::RemoveVirtualDevice(int id) {
  auto it = std::find_if(devices_.begin(), devices_.end(), [id](const InputDevice& d) { return d.id == id; });
  if (it == devices_.end() || !it->isVirtual) return false;
  devices_.erase(it);
  return true;
}

bool InputSystem::WriteControl(int deviceId, const ControlPath& control, glm::vec2 value) {
  InputDevice* d = ById(deviceId);
  if (!d || !d->isVirtual || d->layout != control.layout) return false;
  d->Write(control, value);
  return true;
}

void InputSystem::OpenJoystick(int deviceIndex) {
  const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  if (instance < 0) return;
  for (const InputDevice& d : devices_)
    if (!d.isVirtual && d.sdlInstance == instance) return;  // already open

  if (SDL_IsGameController(deviceIndex)) {
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
      LogWarning(std::string("input: a game controller could not be opened: ") + SDL_GetError());
      return;
    }
    const char* name = SDL_GameControllerName(c);
    InputDevice& d = *ById(NewDevice(DeviceLayout::Gamepad, false, name ? name : "Gamepad"));
    d.sdlInstance = instance;
    d.controller = c;
    // A trigger already held when the pad is plugged in counts from the start.
    for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a)
      SetGamepadAxis(d, a, SDL_GameControllerGetAxis(c, static_cast<SDL_GameControllerAxis>(a)));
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
  d.joystick = j;
  const int axes = std::min(SDL_JoystickNumAxes(j), slots::kJoystickAxes);
  for (int a = 0; a < axes; ++a) SetJoystickAxis(d, a, SDL_JoystickGetAxis(j, a));
  const int buttons = std::min(SDL_JoystickNumButtons(j), slots::kJoystickButtons);
  for (int b = 0; b < buttons; ++b)
    d.state[static_cast<std::size_t>(slots::kJoystickButton0 + b)] = SDL_JoystickGetButton(j, b) ? 1.0f : 0.0f;
  if (SDL_JoystickNumHats(j) > 0) SetHat(d, SDL_JoystickGetHat(j, 0));
}

void InputSystem::CloseDevice(InputDevice& d) {
  if (d.controller) SDL_GameControllerClose(d.controller);
  else if (d.joystick) SDL_JoystickClose(d.joystick);
  d.controller = nullptr;
  d.joystick = nullptr;
}

// --- events -------------------------------------------------------------------

bool InputSystem::Apply(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) return false;
      const int code = static_cast<int>(e.key.keysym.scancode);
      if (code <= 0 || code >= slots::kKeyboardCount) return false;
      InputDevice* kb = ById(keyboardId_);
      kb->state[static_cast<std::size_t>(code)] = e.type == SDL_KEYDOWN ? 1.0f : 0.0f;
      return true;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      InputDevice* m = ById(mouseId_);
      m->state[slots::kMouseDeltaX] += static_cast<float>(e.motion.xrel);
      m->state[slots::kMouseDeltaY] -= static_cast<float>(e.motion.yrel);  // y up
      return false;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return false;
      const int slot = MouseSlot(e.button.button);
      if (slot < 0) return false;
      ById(mouseId_)->state[static_cast<std::size_t>(slot)] = e.type == SDL_MOUSEBUTTONDOWN ? 1.0f : 0.0f;
      return true;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      InputDevice* m = ById(mouseId_);
      m->state[slots::kMouseScrollX] += flip * e.wheel.preciseX;
      m->state[slots::kMouseScrollY] += flip * e.wheel.preciseY;
      return false;
    }
    case SDL_JOYDEVICEADDED:
      // Game controllers arrive here too; OpenJoystick tells them apart.
      OpenJoystick(e.jdevice.which);
      return true;
    case SDL_JOYDEVICEREMOVED: {
      auto it = std::find_if(devices_.begin(), devices_.end(), [&](const InputDevice& d) {
        return !d.isVirtual && d.sdlInstance == e.jdevice.which;
      });
      if (it == devices_.end()) return false;
      CloseDevice(*it);
      devices_.erase(it);
      return true;  // whatever it held is released
    }
    case SDL_CONTROLLERAXISMOTION:
      if (InputDevice* d = BySdlInstance(e.caxis.which, DeviceLayout::Gamepad)) SetGamepadAxis(*d, e.caxis.axis, e.caxis.value);
      return false;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      InputDevice* d = BySdlInstance(e.cbutton.which, DeviceLayout::Gamepad);
      const int slot = slots::kGamepadButton0 + e.cbutton.button;
      if (!d || slot >= slots::kGamepadCount) return false;
      d->state[static_cast<std::size_t>(slot)] = e.type == SDL_CONTROLLERBUTTONDOWN ? 1.0f : 0.0f;
      return true;
    }
    // A game controller's raw joystick events are not wanted: its layout is
    // Gamepad, read through the events above.
    case SDL_JOYAXISMOTION:
      if (InputDevice* d = BySdlInstance(e.jaxis.which, DeviceLayout::Joystick)) SetJoystickAxis(*d, e.jaxis.axis, e.jaxis.value);
      return false;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP: {
      InputDevice* d = BySdlInstance(e.jbutton.which, DeviceLayout::Joystick);
      if (!d || e.jbutton.button >= slots::kJoystickButtons) return false;
      d->state[static_cast<std::size_t>(slots::kJoystickButton0 + e.jbutton.button)] =
          e.type == SDL_JOYBUTTONDOWN ? 1.0f : 0.0f;
      return true;
    }
    case SDL_JOYHATMOTION: {
      InputDevice* d = BySdlInstance(e.jhat.which, DeviceLayout::Joystick);
      if (!d || e.jhat.hat != 0) return false;
      SetHat(*d, e.jhat.value);
      return true;
    }
    default:
      return false;
  }
}

void InputSystem::BeginFrame() {
  // Mouse motion and wheel are what happened during this frame.
  for (InputDevice& d : devices_) {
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
      if (Apply(e)) UpdateActions(false);
      events.Invoke(e);
    }
  }
  UpdateActions(false);
}

// --- action sets --------------------------------------------------------------

void InputSystem::Attach(ActionSet& set) {
  if (std::find(sets_.begin(), sets_.end(), &set) == sets_.end()) sets_.push_back(&set);
  set.system_ = this;
}

void InputSystem::Detach(ActionSet& set) {
  auto it = std::find(sets_.begin(), sets_.end(), &set);
  if (it != sets_.end()) {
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
  ++updating_;
  // Sets attached by listeners during this update wait for the next one.
  const std::size_t n = sets_.size();
  for (std::size_t i = 0; i < n; ++i)
    if (ActionSet* s = sets_[i]) s->Update(*this, firstOnly);
  --updating_;
  if (updating_ == 0 && setsHaveHoles_) {
    std::erase(sets_, nullptr);
    setsHaveHoles_ = false;
  }
}

}  // namespace engine
